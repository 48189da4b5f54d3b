#pragma once
// The command line of the longshot executable. The names and formats are a contract that
// tests and tools outside the code rely on.

#include "BotSkill.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AdSettings {
    float fill = 1.0f;     // fill rate 0-1
    float latency = 1.0f;  // load latency, seconds
    float duration = 3.0f; // shown full-screen ad, seconds
};

struct HostOptions {
    bool headless = false;
    std::string dataDir; // empty: the default data folder
    std::string scene;   // empty: the first scene of the build list
    std::optional<std::uint64_t> seed;
    int fps = 60;
    bool fpsGiven = false;
    std::optional<long> frames;    // stop after N frames
    std::optional<double> seconds; // stop after S seconds of host time
    std::string inputFile;
    bool bot = false;
    BotSkill botSkill = BotSkill::Steady; // --bot=SKILL
    std::string logFile;
    bool summary = false;
    AdSettings ads;
    bool adsGiven = false;
    std::string recordFile; // write a replay of the run here at its end
    std::string replayFile; // play this replay instead of the player
    std::string replayLink; // play the replay this run link carries instead of the player
    std::string clipFile;   // write the replay's last kill camera sequence here (animated WebP)
    std::string screenshotFile;
    double screenshotAt = 0.0;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    eng::SafeArea safeArea; // pixels kept clear at the screen's edges (notch, home bar)
    float pointSize = 0.0f; // screen pixels per point, for touch areas; the host sets it
};

/// Result of parsing: options, or an error line and the exit code to use.
struct ParseResult {
    HostOptions options;
    bool ok = true;
    bool help = false;
    std::string error;
};

/// Parses argv; an unknown option or a missing or malformed value is an error.
ParseResult parseHostOptions(int argc, const char* const* argv);
/// The usage text printed with errors and --help.
const char* hostUsage();

} // namespace app
