#include "HeadlessHost.h"

#include "Bot.h"
#include "GameApp.h"
#include "RunSummary.h"
#include "ScriptPlayer.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Log.h"

#include <cmath>
#include <cstdio>
#include <optional>
#if LONGSHOT_HAS_DESKTOP
#include "render/OffscreenRender.h"
#endif

namespace eng {
namespace {

// Draws the frame just run into a PNG, offscreen; a machine without a display logs and goes on.
void takeScreenshot(Engine& engine, const HostOptions& o, const adsdk::AdSimulation& ads) {
#if LONGSHOT_HAS_DESKTOP
    if (!renderSceneToPng(engine, o.width, o.height, o.screenshotFile, &ads))
        Log::warning("No screenshot written to " + o.screenshotFile);
#else
    (void)engine;
    (void)ads;
    Log::warning("This build has no renderer; no screenshot written to " + o.screenshotFile);
#endif
}

} // namespace

int runHeadlessHost(GameApp& app, std::vector<ScriptAction> script) {
    Engine& engine = app.engine();
    const HostOptions& o = app.options();
    ScriptPlayer player(engine, std::move(script));
    std::optional<Bot> bot;
    if (o.bot) bot.emplace(engine);
    const double dt = 1.0 / o.fps;
    long frame = 0;
    auto hostTime = [&] { return static_cast<double>(frame) * dt; };
    auto done = [&] {
        if (o.frames) return frame >= *o.frames;
        if (o.seconds) return hostTime() + 1e-9 >= *o.seconds;
        return engine.quitRequested();
    };
    auto& ads = adsdk::AdSimulation::instance();
    bool shotPending = !o.screenshotFile.empty();
    while (!done() && !engine.quitRequested()) {
        // While a full-screen ad covers the game its frames are suspended; host time goes on.
        player.runDue(hostTime());
        if (engine.quitRequested()) break;
        ads.beginFrame(hostTime());
        if (!ads.suspendsGame()) {
            if (bot) bot->step(static_cast<float>(dt));
            engine.frame(static_cast<float>(dt));
        }
        ++frame;
        ads.endFrame(hostTime());
        if (shotPending && hostTime() + 1e-9 >= o.screenshotAt) {
            shotPending = false;
            takeScreenshot(engine, o, ads);
        }
    }
    engine.notifyAppQuit();
    if (o.summary) std::printf("%s\n", runSummaryJson(engine, frame, hostTime()).c_str());
    return 0;
}

} // namespace eng
