// The longshot executable: parses the command line and runs the desktop or the headless host.

#include "DesktopHost.h"
#include "GameApp.h"
#include "HeadlessHost.h"
#include "HostOptions.h"
#include "ReplayFile.h"
#include "RunLink.h"
#include "StopSignals.h"
#include "platform/store/AtomicFile.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Far beyond any script a person or a tool writes; a bigger file is refused, not read.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
constexpr int kUsageError = 2;

int usageError(const std::string& line) {
    std::fprintf(stderr, "longshot: %s (see longshot --help)\n", line.c_str());
    return kUsageError;
}

} // namespace

int main(int argc, char** argv) {
    app::installStopSignals();
    app::ParseResult parsed = app::parseHostOptions(argc, argv);
    if (parsed.help) {
        std::fputs(app::hostUsage(), stdout);
        return 0;
    }
    if (!parsed.ok) return usageError(parsed.error);
    std::vector<app::ScriptAction> script;
    if (const std::string& file = parsed.options.inputFile; !file.empty()) {
        std::string text;
        const eng::FileRead read = eng::readRegularFile(file, text, kMaxScriptBytes);
        if (read.status != eng::FileRead::Status::Ok)
            return usageError(
                "cannot read input file " + file + ": " +
                (read.status == eng::FileRead::Status::Missing ? "no such file" : read.error));
        app::ScriptParseResult r = app::parseInputScript(text);
        if (!r.ok()) return usageError(file + ": " + r.error);
        script = std::move(r.actions);
    }
    std::optional<app::Replay> replay;
    if (!parsed.options.replayFile.empty()) {
        std::string why;
        replay = app::loadReplay(parsed.options.replayFile, why);
        if (!replay)
            return usageError("cannot play replay " + parsed.options.replayFile + ": " + why);
    }
    if (const std::string& link = parsed.options.replayLink; !link.empty()) {
        std::string why;
        if (std::optional<std::string> bytes = app::runLinkReplay(link, why))
            replay = app::parseReplay(*bytes, why);
        if (!replay) return usageError("cannot play the run link: " + why);
    }
    // A window's pixels are the desktop's points; a run without one has no fingers to fit.
    if (!parsed.options.headless) parsed.options.pointSize = 1.0f;
    app::GameApp app(parsed.options, std::move(replay));
    std::string error;
    // A window keeps every run, so that the player can save it from the panels.
    bool record = !parsed.options.recordFile.empty() || !parsed.options.headless;
    if (!app.start(error, record)) return usageError(error);
    if (parsed.options.headless) return app::runHeadlessHost(app, std::move(script));
    return app::runDesktopHost(app.engine(), app.options(), app.recorder(), app.replayPlayer(),
                               std::move(script));
}
