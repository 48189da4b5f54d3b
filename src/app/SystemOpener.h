#pragma once
// The desktop's own way of opening a web address: the desktop session's opener program.

#include <string>

namespace app {

/// Hands an already checked http(s) address to the desktop's opener, without a shell in
/// between; false with a log line when the opener cannot start.
bool openWithDesktop(const std::string& url);

} // namespace app
