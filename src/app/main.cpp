// The longshot executable: parses the command line and runs the desktop or the headless host.

#include "GameApp.h"
#include "HeadlessHost.h"
#include "HostOptions.h"
#include "ReplayFile.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#if LONGSHOT_HAS_DESKTOP
#include "DesktopHost.h"
#endif

int main(int argc, char** argv) {
    eng::ParseResult parsed = eng::parseHostOptions(argc, argv);
    if (parsed.help) {
        std::fputs(eng::hostUsage(), stdout);
        return 0;
    }
    if (!parsed.ok) {
        std::fprintf(stderr, "longshot: %s\n%s", parsed.error.c_str(), eng::hostUsage());
        return 2;
    }
    std::vector<eng::ScriptAction> script;
    if (!parsed.options.inputFile.empty()) {
        std::ifstream in(parsed.options.inputFile);
        if (!in) {
            std::fprintf(stderr, "longshot: cannot read input file %s\n",
                         parsed.options.inputFile.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        eng::ScriptParseResult r = eng::parseInputScript(text.str());
        if (!r.ok()) {
            std::fprintf(stderr, "longshot: %s: %s\n", parsed.options.inputFile.c_str(),
                         r.error.c_str());
            return 2;
        }
        script = std::move(r.actions);
    }
    std::optional<eng::Replay> replay;
    if (!parsed.options.replayFile.empty()) {
        std::string why;
        replay = eng::loadReplay(parsed.options.replayFile, why);
        if (!replay) {
            std::fprintf(stderr, "longshot: cannot play replay %s: %s\n",
                         parsed.options.replayFile.c_str(), why.c_str());
            return 2;
        }
    }
    eng::GameApp app(parsed.options, std::move(replay));
    std::string error;
    // A window keeps every run, so that the player can save it from the panels.
    bool record = !parsed.options.recordFile.empty() || !parsed.options.headless;
    if (!app.start(error, record)) {
        std::fprintf(stderr, "longshot: %s\n", error.c_str());
        return 2;
    }
    if (parsed.options.headless) return eng::runHeadlessHost(app, std::move(script));
#if LONGSHOT_HAS_DESKTOP
    return eng::runDesktopHost(app.engine(), app.options(), app.recorder(), app.replayPlayer());
#else
    std::fprintf(stderr, "longshot: this build has no desktop host yet; running headless\n");
    return eng::runHeadlessHost(app);
#endif
}
