#include "HeadlessHost.h"

#include "GameApp.h"
#include "RunSummary.h"
#include "ScriptPlayer.h"
#include "platform/adsdk/AdSimulation.h"

#include <cmath>
#include <cstdio>

namespace eng {

int runHeadlessHost(GameApp& app, std::vector<ScriptAction> script) {
    Engine& engine = app.engine();
    const HostOptions& o = app.options();
    ScriptPlayer player(engine, std::move(script));
    const double dt = 1.0 / o.fps;
    long frame = 0;
    auto hostTime = [&] { return static_cast<double>(frame) * dt; };
    auto done = [&] {
        if (o.frames) return frame >= *o.frames;
        if (o.seconds) return hostTime() + 1e-9 >= *o.seconds;
        return engine.quitRequested();
    };
    auto& ads = adsdk::AdSimulation::instance();
    while (!done() && !engine.quitRequested()) {
        // While a full-screen ad covers the game its frames are suspended; host time goes on.
        player.runDue(hostTime());
        if (engine.quitRequested()) break;
        ads.beginFrame(hostTime());
        if (!ads.suspendsGame()) engine.frame(static_cast<float>(dt));
        ++frame;
        ads.endFrame(hostTime());
    }
    engine.notifyAppQuit();
    if (o.summary) std::printf("%s\n", runSummaryJson(engine, frame, hostTime()).c_str());
    return 0;
}

} // namespace eng
