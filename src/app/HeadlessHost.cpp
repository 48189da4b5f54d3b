#include "HeadlessHost.h"

#include "Bot.h"
#include "GameApp.h"
#ifndef __EMSCRIPTEN__
#include "KillClipRecorder.h"
#endif
#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "RunSummary.h"
#include "ScriptPlayer.h"
#include "StopSignals.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Log.h"
#include "render/OffscreenRender.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace app {
namespace {

// Draws the frame just run into a PNG, offscreen; false (logged) when none was written.
bool takeScreenshot(eng::Engine& engine, const HostOptions& o,
                    const eng::adsdk::AdSimulation& ads) {
    if (renderSceneToPng(engine, o.width, o.height, o.screenshotFile, &ads)) return true;
    eng::Log::warning("No screenshot written to " + o.screenshotFile);
    return false;
}

} // namespace

int runHeadlessHost(GameApp& app, std::vector<ScriptAction> script) {
    eng::Engine& engine = app.engine();
    const HostOptions& o = app.options();
    ReplayRecorder* recorder = app.recorder();
    ReplayPlayer* replay = app.replayPlayer();
    ScriptPlayer player(engine, std::move(script));
    player.setRecorder(recorder);
    std::optional<Bot> bot;
    if (o.bot) bot.emplace(engine, o.botSkill, o.seed.value_or(0));
    const double dt = 1.0 / o.fps;
    long frame = 0;
    auto hostTime = [&] { return replay ? replay->hostTime() : static_cast<double>(frame) * dt; };
    auto done = [&] {
        if (replay && replay->finished()) return true;
        if (o.frames) return frame >= *o.frames;
        if (o.seconds) return hostTime() + 1e-9 >= *o.seconds;
        return engine.quitRequested();
    };
    auto& ads = app.ads();
#ifndef __EMSCRIPTEN__
    std::optional<KillClipRecorder> clip;
    if (!o.clipFile.empty()) clip.emplace(o.width / kClipDownscale, o.height / kClipDownscale);
#endif
    bool shotPending = !o.screenshotFile.empty();
    bool shotWritten = false;
    while (!done() && !engine.quitRequested() && stopSignal() == 0) {
        float frameDt = static_cast<float>(dt);
        if (replay)
            frameDt = replay->beginFrame().dt;
        else
            player.runDue(hostTime());
        if (engine.quitRequested()) break;
        // While a full-screen ad covers the game its frames are suspended; host time goes on.
        ads.beginFrame(hostTime());
        const bool suspended = ads.suspendsGame();
        if (recorder) recorder->beginFrame(frameDt, suspended);
        if (!suspended) {
            if (bot) bot->step(frameDt);
            engine.frame(frameDt);
        }
        ads.endFrame(hostTime());
        if (replay) replay->endFrame(suspended);
        ++frame;
#ifndef __EMSCRIPTEN__
        if (clip) clip->frame(engine, ads, hostTime());
#endif
        if (shotPending && hostTime() + 1e-9 >= o.screenshotAt) {
            shotPending = false;
            shotWritten = takeScreenshot(engine, o, ads);
        }
    }
    if (replay && replay->finished()) replay->finish();
    engine.notifyAppQuit();
    int code = 0;
    if (recorder && !o.recordFile.empty() && !recorder->save(o.recordFile)) code = 1;
    if (o.summary) std::printf("%s\n", runSummaryJson(engine, frame, hostTime()).c_str());
#ifndef __EMSCRIPTEN__
    if (clip) {
        if (const std::string error = clip->write(o.clipFile); !error.empty()) {
            std::fprintf(stderr, "longshot: no clip written to %s: %s\n", o.clipFile.c_str(),
                         error.c_str());
            return 1;
        }
        eng::Log::info("Clip of " + std::to_string(clip->frames()) + " frames written to " +
                       o.clipFile);
    }
#endif
    if (shotPending) {
        std::fprintf(stderr, "longshot: no screenshot: the run ended at %g s, before --at %g\n",
                     hostTime(), o.screenshotAt);
        return 1;
    }
    if (!o.screenshotFile.empty() && !shotWritten) {
        std::fprintf(stderr, "longshot: no screenshot written to %s\n", o.screenshotFile.c_str());
        return 1;
    }
    return code;
}

} // namespace app
