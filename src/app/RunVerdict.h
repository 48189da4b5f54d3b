#pragma once
// The card shown after a run link has played: what the replay itself produced (level, result,
// stars when the summary has them, time left, targets, head shots), marked as verified by
// replay. It is read from the replayed run's summary, never from the link.

#include <string>
#include <vector>

namespace app {

/// The card's first line.
inline constexpr const char* kVerifiedByReplay = "VERIFIED BY REPLAY";

/// The card's lines for a run summary (runSummaryJson); the first is kVerifiedByReplay. A run
/// that ended outside a level says so in one line after it.
std::vector<std::string> runVerdictLines(const std::string& summaryJson);

} // namespace app
