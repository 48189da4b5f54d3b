#pragma once
// Where a host keeps the run being played, so that the game can offer to save it as a
// replay. Hosts that keep none register no shelf, and the game shows no such offer.

#include <string>

namespace eng {

class ReplayShelf {
  public:
    virtual ~ReplayShelf() = default;
    /// Saves the run so far as a replay whose name carries `label` (a level, say); the saved
    /// file's path, or empty (with a log line) when it could not be saved.
    virtual std::string saveReplay(const std::string& label) = 0;
    /// True when shareRun() can hand the run on as a link.
    virtual bool sharesRuns() const { return false; }
    /// Hands the run so far on as a link (a share sheet, or the clipboard); a short line of
    /// what became of it for the button to show ("LINK COPIED"), empty when it went nowhere.
    virtual std::string shareRun() { return {}; }
};

} // namespace eng
