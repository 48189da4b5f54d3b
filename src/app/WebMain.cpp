// The web build's program: reads the page's query string as the command line, lets the page
// open the store and fetch what the query names, then runs the game in the web host.

#include "GameApp.h"
#include "HostOptions.h"
#include "InputScript.h"
#include "ReplayFile.h"
#include "WebDownload.h"
#include "WebHost.h"
#include "WebQuery.h"
#include "platform/core/Log.h"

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
    std::unique_ptr<app::GameApp> app;
    std::unique_ptr<app::WebHost> host;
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

} // namespace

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
    std::vector<const char*> argv;
    for (const std::string& a : r.query.arguments)
        argv.push_back(a.c_str());
    app::ParseResult parsed = app::parseHostOptions(static_cast<int>(argv.size()), argv.data());
    if (!parsed.ok) {
        fail(parsed.error);
        return 0;
    }
    r.options = parsed.options;
    r.options.dataDir = "/" + r.query.store;
    r.options.logFile = kLogFile;
    r.options.summary = true;
    if (!r.options.headless) r.options.pointSize = static_cast<float>(app::WebHost::pixelRatio());
    EM_ASM(
        {
            Module.longshotHost.prepare(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2),
                                        UTF8ToString($3), UTF8ToString($4));
        },
        r.options.dataDir.c_str(), r.query.prefsUrl.c_str(), r.query.inputUrl.c_str(),
        r.query.replayUrl.c_str(), app::kWebReplayFile);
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
    std::optional<app::Replay> replay;
    if (!r.query.replayUrl.empty()) {
        std::string why;
        replay = app::loadReplay(app::kWebReplayFile, why);
        if (!replay) {
            fail("cannot play replay " + r.query.replayUrl + ": " + why);
            return;
        }
    }
    r.app = std::make_unique<app::GameApp>(r.options, std::move(replay));
    // A drawn page keeps every run, as a window does, so that the panels can offer it.
    r.app->setReplayKeeper(app::offerDownload);
    const bool record =
        !r.options.recordFile.empty() || (!r.options.headless && !r.query.keepNoReplay);
    std::string startError;
    r.host = std::make_unique<app::WebHost>(*r.app, r.query, std::move(script));
    if (!r.app->start(startError, record)) {
        fail(startError);
        return;
    }
    app::hookPageEvents();
    r.host->start();
}

// The page is going away (closed, navigated, frozen): pause so the store is saved now.
extern "C" EMSCRIPTEN_KEEPALIVE void longshot_pagehide() {
    if (app::WebHost* host = app::currentWebHost()) host->setPageHidden(true);
}
