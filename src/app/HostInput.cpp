#include "HostInput.h"

#include "ReplayRecorder.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "render/AdCardView.h"

namespace app {

bool pressOnAds(eng::Engine& engine, eng::Vec2 px, ReplayRecorder* recorder) {
    auto& ads = eng::adsdk::AdSimulation::of(engine);
    if (ads.fullScreenAd()) {
        // The card covers everything; only its close button answers.
        const eng::UiSystem* ui = eng::UiSystem::find(engine);
        if (eng::AdCardView::closeButtonRect(engine.screenSize(), ui).contains(px)) {
            if (recorder) recorder->adClosed();
            ads.closeFullScreenAd();
        }
        return true;
    }
    eng::Vec2 screen = engine.screenSize();
    for (const eng::adsdk::BannerState& b : ads.visibleBanners()) {
        eng::Vec2 o = b.origin(screen);
        eng::Rect r{o.x, o.y, static_cast<float>(b.size.width), static_cast<float>(b.size.height)};
        if (r.contains(px)) {
            if (recorder) recorder->bannerTapped();
            ads.tapBanner();
            return true;
        }
    }
    return false;
}

void sendAppPause(eng::Engine& engine, bool paused, ReplayRecorder* recorder) {
    if (paused) {
        if (eng::Input* input = eng::Input::find(engine)) input->releaseAll();
        if (eng::UiSystem* ui = eng::UiSystem::find(engine)) ui->cancelAllPointers();
    }
    if (recorder) recorder->appPause(paused);
    engine.notifyAppPause(paused);
}

} // namespace app
