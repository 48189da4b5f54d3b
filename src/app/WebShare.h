#pragma once
// Runs handed on as links in the browser: the page deflates the replay (CompressionStream, or
// stored blocks where it has none) into a link to itself, then opens the share sheet on a
// phone or copies the link elsewhere and says so.

#include <string>

namespace app {

/// What the panels' SHARE says once the page has the run's link in hand.
inline constexpr const char* kLinkCopied = "LINK COPIED";
inline constexpr const char* kLinkShared = "LINK SHARED";

/// Shares the run whose replay is `bytes` as a link; what the button says of it.
std::string shareRunLink(const std::string& bytes);
/// Makes the run's link and keeps it in window.longshot.shareLink, for tools and tests.
void keepRunLink(const std::string& bytes);

} // namespace app
