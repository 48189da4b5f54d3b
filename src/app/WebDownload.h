#pragma once
// Files the page hands to the player as downloads.

#include <string>

namespace app {

/// Offers `bytes` to the player as a download named `name`; returns the name (a page cannot
/// tell whether the player keeps the file). A ReplayKeeper for the browser.
std::string offerDownload(const std::string& name, const std::string& bytes);

} // namespace app
