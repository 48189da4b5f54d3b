#include "HostInput.h"

#include "ReplayRecorder.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "render/AdCardView.h"

namespace eng {

bool pressOnAds(Engine& engine, Vec2 px, ReplayRecorder* recorder) {
    auto& ads = adsdk::AdSimulation::of(engine);
    if (ads.fullScreenAd()) {
        // The card covers everything; only its close button answers.
        if (AdCardView::closeButtonRect(engine.screenSize()).contains(px)) {
            if (recorder) recorder->adClosed();
            ads.closeFullScreenAd();
        }
        return true;
    }
    Vec2 screen = engine.screenSize();
    for (const adsdk::BannerState& b : ads.visibleBanners()) {
        Vec2 o = b.origin(screen);
        Rect r{o.x, o.y, static_cast<float>(b.size.width), static_cast<float>(b.size.height)};
        if (r.contains(px)) {
            if (recorder) recorder->bannerTapped();
            ads.tapBanner();
            return true;
        }
    }
    return false;
}

void sendAppPause(Engine& engine, bool paused, ReplayRecorder* recorder) {
    if (paused) {
        if (Input* input = Input::find(engine)) input->releaseAll();
        if (UiSystem* ui = UiSystem::find(engine)) ui->cancelAllPointers();
    }
    if (recorder) recorder->appPause(paused);
    engine.notifyAppPause(paused);
}

} // namespace eng
