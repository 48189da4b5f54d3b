// The web build's program: reads the page's query string as the command line, lets the page
// open the store and fetch what the query names, then runs the game in the web host.

#include "GameApp.h"
#include "HostOptions.h"
#include "InputScript.h"
#include "ReplayFile.h"
#include "RunLink.h"
#include "WebDownload.h"
#include "WebHost.h"
#include "WebPrefBackend.h"
#include "WebQuery.h"
#include "WebShare.h"
#include "WebTasks.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <emscripten.h>
#include <memory>
#include <optional>
#include <string>

namespace app {
void hookPageEvents();
}

namespace {

constexpr const char* kLogFile = "/tmp/longshot.log";

struct Run {
    app::WebQuery query;
    app::HostOptions options;
    std::optional<app::Replay> linkReplay; // the run link's replay, when the address has one
    std::unique_ptr<app::GameApp> app;
    std::unique_ptr<app::WebHost> host;
    // A watched replay: the recording again for each seek back, and how it is watched.
    std::optional<app::Replay> watched;
    app::ReplayView view;
};

Run& run() {
    static Run r;
    return r;
}

// The page shows the line and keeps it in window.longshot.error; the game does not start.
void fail(const std::string& error) {
    const std::string line = "longshot: " + error;
    EM_ASM({ Module.longshotHost.fail(UTF8ToString($0)); }, line.c_str());
}

// Log lines reach the page's console at their own level: a browser shows warnings apart, and
// an informational line is not one.
void logToConsole(eng::LogLevel level, const std::string& line) {
    switch (level) {
    case eng::LogLevel::Error:
        EM_ASM({ console.error(UTF8ToString($0)); }, line.c_str());
        break;
    case eng::LogLevel::Warning:
        EM_ASM({ console.warn(UTF8ToString($0)); }, line.c_str());
        break;
    default:
        EM_ASM({ console.info(UTF8ToString($0)); }, line.c_str());
        break;
    }
}

// A run link in the page's address: its replay, or a line on the page and the game as it
// would start without the link.
void readRunLink(Run& r, const char* href) {
    std::string why;
    if (std::optional<std::string> bytes = app::runLinkReplay(href, why))
        r.linkReplay = app::parseReplay(*bytes, why);
    if (r.linkReplay) {
        r.query.runLink = true;
        return;
    }
    r.options.replayLink.clear();
    const std::string line = "longshot: cannot play the run link: " + why;
    EM_ASM({ Module.longshotHost.linkRefused(UTF8ToString($0)); }, line.c_str());
}

} // namespace

// The page's address when its fragment holds a run link, else nothing; memory the caller frees.
EM_JS(char*, pageRunLink, (), {
    if ((window.location.hash || "").indexOf("#run=") != 0) return 0;
    var text = window.location.href;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});

// The page's query string, in memory the caller frees.
EM_JS(char*, pageQuery, (), {
    var text = window.location.search || "";
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});

int main() {
    eng::Log::setConsoleEnabled(false);
    eng::Log::addSink(logToConsole);
    char* search = pageQuery();
    Run& r = run();
    r.query = app::parseWebQuery(search);
    std::free(search);
    if (!r.query.error.empty()) {
        fail(r.query.error);
        return 0;
    }
    char* link = pageRunLink();
    // A run link brings its own run: the command line checks what the query adds to it.
    if (link) r.query.arguments.insert(r.query.arguments.end(), {"--replay-link", "#run="});
    std::vector<const char*> argv;
    for (const std::string& a : r.query.arguments)
        argv.push_back(a.c_str());
    app::ParseResult parsed = app::parseHostOptions(static_cast<int>(argv.size()), argv.data());
    if (!parsed.ok) {
        std::free(link);
        fail(parsed.error);
        return 0;
    }
    r.options = parsed.options;
    if (link) readRunLink(r, link);
    std::free(link);
    r.options.dataDir = "/" + r.query.store;
    r.options.logFile = kLogFile;
    r.options.summary = true;
    if (!r.options.headless) r.options.pointSize = static_cast<float>(app::WebHost::pixelRatio());
    // A replay keeps its store in memory: it needs no window of the player's store.
    const bool replays = !r.query.replayUrl.empty() || !r.options.replayLink.empty();
    EM_ASM(
        {
            Module.longshotHost.prepare(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2),
                                        UTF8ToString($3), UTF8ToString($4), $5);
        },
        r.options.dataDir.c_str(), r.query.prefsUrl.c_str(), r.query.inputUrl.c_str(),
        r.query.replayUrl.c_str(), app::kWebReplayFile, replays ? 1 : 0);
    return 0;
}

// The store is open and what the query named is fetched: `error` says why not, else
// `input` holds the script's text (when the query names one).
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_prepared(const char* error, const char* input) {
    Run& r = run();
    if (error && *error) {
        fail(error);
        return;
    }
    std::vector<app::ScriptAction> script;
    if (!r.query.inputUrl.empty()) {
        app::ScriptParseResult parsed = app::parseInputScript(input ? input : "");
        if (!parsed.ok()) {
            fail(r.query.inputUrl + ": " + parsed.error);
            return;
        }
        script = std::move(parsed.actions);
    }
    std::optional<app::Replay> replay = std::move(r.linkReplay);
    if (!r.query.replayUrl.empty()) {
        std::string why;
        replay = app::loadReplay(app::kWebReplayFile, why);
        if (!replay) {
            fail("cannot play replay " + r.query.replayUrl + ": " + why);
            return;
        }
    }
    if (replay && !r.options.headless) r.watched = *replay;
    const bool replaying = replay.has_value();
    r.app = std::make_unique<app::GameApp>(r.options, std::move(replay),
                                           replaying ? nullptr
                                                     : std::make_unique<app::WebPrefBackend>());
    // A drawn page keeps every run, as a window does, so that the panels can offer it.
    r.app->setReplayKeeper(app::offerDownload);
    r.app->setRunSharer(app::shareRunLink);
    // Headless pages keep their run too: its link is window.longshot.shareLink at the end.
    const bool record = !r.options.recordFile.empty() || !r.query.keepNoReplay;
    std::string startError;
    r.host = std::make_unique<app::WebHost>(*r.app, r.query, std::move(script));
    if (!r.app->start(startError, record)) {
        fail(startError);
        return;
    }
    app::hookPageEvents();
    r.host->start(r.watched ? &r.view : nullptr);
    // A first pass at full speed finds the kills, then the replay starts again to be watched.
    if (r.watched) r.host->fastForwardTo(r.watched->frames.size());
}

// A seek in a watched replay: on from here, or again from the start for a frame already past.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_replay_seek(double frame) {
    Run& r = run();
    if (!r.watched || !r.host) return;
    const long to =
        std::clamp(static_cast<long>(frame), 0L, static_cast<long>(r.watched->frames.size()));
    if (to >= r.host->frames() && app::currentWebHost() == r.host.get()) {
        r.host->fastForwardTo(to);
        return;
    }
    r.host.reset();
    app::dropTasks();
    r.app.reset();
    r.app = std::make_unique<app::GameApp>(r.options, *r.watched);
    std::string error;
    r.host = std::make_unique<app::WebHost>(*r.app, r.query, std::vector<app::ScriptAction>{});
    if (!r.app->start(error, false)) {
        fail(error);
        return;
    }
    r.host->start(&r.view);
    r.host->fastForwardTo(to);
}

// The watched replay's speed (clamped to a quarter to four times) and pause.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_replay_speed(double speed, int paused) {
    Run& r = run();
    r.view.speed = std::clamp(static_cast<float>(speed), app::ReplayView::kMinSpeed,
                              app::ReplayView::kMaxSpeed);
    r.view.paused = paused != 0;
}

// The run as it stands, for tools and tests: window.longshot.replay.summary().
extern "C" EMSCRIPTEN_KEEPALIVE const char* longshot_replay_summary() {
    static std::string summary;
    Run& r = run();
    summary = r.host ? r.host->summaryNow() : std::string();
    return summary.c_str();
}

// Another window of the game takes the store over: the run ends as a quit would, its store
// saved; before the game has started there is nothing to save.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_yield() {
    if (app::WebHost* host = app::currentWebHost())
        host->yieldWindow();
    else
        EM_ASM({ Module.longshotStore.release(); });
}

// The run's last saves have settled in the page: what failed of them is logged and shown.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_check_store() {
    if (run().app) run().app->engine().prefs().checkWrites();
}

// The page is going away (closed, navigated, frozen): pause so the store is saved now.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_pagehide() {
    if (app::WebHost* host = app::currentWebHost()) host->setPageHidden(true);
}
