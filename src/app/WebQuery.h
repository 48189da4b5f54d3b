#pragma once
// The command line of the web build, as the page's query string:
//
//   ?scene=NAME&seed=N&fps=N&frames=N&seconds=S&bot&ads=fill=F,latency=S,duration=S
//    &input=URL&prefs=URL&store=NAME&headless&screenshot&at=S&record=1&replay=URL
//
// Options shared with the command line become its arguments, so that they are checked and
// reported with the same words; the rest are the page's own. record=1 becomes --record
// kWebRecordTarget (the run is offered as a download when it ends), record=0 keeps no replay
// at all (a drawn page keeps one for the panels' SAVE REPLAY otherwise), and replay=URL
// becomes --replay kWebReplayFile (where the page puts the fetched replay).

#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The record "file" of a page's run: its replay is offered as a download, never written.
inline constexpr const char* kWebRecordTarget = "download";
/// Where the page puts the replay that replay=URL fetched, in the page's memory file system.
inline constexpr const char* kWebReplayFile = "/tmp/longshot-played.replay";

struct WebQuery {
    /// Command-line arguments for parseHostOptions, the program name first.
    std::vector<std::string> arguments;
    /// An input script to fetch from the page's own origin; empty for none.
    std::string inputUrl;
    /// A store file to fetch from the page's own origin and start from; empty for none.
    std::string prefsUrl;
    /// A replay to fetch from the page's own origin and play; empty for none.
    std::string replayUrl;
    /// Name of the IndexedDB store; letters, digits, '-' and '_'.
    std::string store = "longshot";
    /// record=0: the run is not kept, not even for the panels.
    bool keepNoReplay = false;
    /// Hand the frame drawn at the options' screenshot time to the page.
    bool screenshot = false;
    /// The page plays the run link of its address (#run=), not set by the query itself.
    bool runLink = false;
    /// The one-line error of a bad query; empty when it is good.
    std::string error;
};

/// Decodes '+' and %XX escapes of one query-string part; false when an escape is malformed.
bool decodeQueryPart(std::string_view part, std::string& out);
/// Splits and checks a query string (with or without its leading '?').
WebQuery parseWebQuery(std::string_view query);

} // namespace app
