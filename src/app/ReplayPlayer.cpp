#include "ReplayPlayer.h"

#include "ScriptPlayer.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiSystem.h"

namespace app {

ReplayPlayer::ReplayPlayer(eng::Engine& engine, Replay replay)
    : engine_(engine), replay_(std::move(replay)) {
    if (eng::Input* input = eng::Input::find(engine_)) input->setFrameListener(this);
}

ReplayPlayer::~ReplayPlayer() {
    if (eng::Input* input = eng::Input::find(engine_)) input->setFrameListener(nullptr);
}

const ReplayFrame& ReplayPlayer::beginFrame() {
    const ReplayFrame& f = replay_.frames[next_];
    for (const ReplayEvent& e : f.events)
        apply(e);
    running_ = &f;
    return f;
}

void ReplayPlayer::endFrame(bool suspended) {
    const ReplayFrame& f = replay_.frames[next_];
    if (suspended != f.suspended && !divergenceLogged_) {
        divergenceLogged_ = true;
        eng::Log::warning(
            "Replay: frame " + std::to_string(next_) +
            " no longer follows the recording (an ad covers it in one and not the other)");
    }
    running_ = nullptr;
    ++next_;
    if (replay_.header.clock == ReplayClock::Fixed)
        hostTime_ = static_cast<double>(next_) * (1.0 / replay_.header.fps);
    else
        hostTime_ += f.dt;
}

void ReplayPlayer::finish() {
    for (const ReplayEvent& e : replay_.trailingEvents)
        apply(e);
}

void ReplayPlayer::inputFrame(eng::InputFrame& frame) {
    // Live input never reaches the game while a replay plays.
    frame = running_ ? running_->input : eng::InputFrame{};
}

void ReplayPlayer::apply(const ReplayEvent& e) {
    using K = ReplayEvent::Kind;
    eng::UiSystem* ui = eng::UiSystem::find(engine_);
    auto& ads = eng::adsdk::AdSimulation::of(engine_);
    switch (e.kind) {
    case K::PointerDown:
        if (ui) ui->pointerDown(e.pointer, e.value);
        return;
    case K::PointerMove:
        if (ui) ui->pointerMove(e.pointer, e.value);
        return;
    case K::PointerUp:
        if (ui) ui->pointerUp(e.pointer, e.value);
        return;
    case K::PointerCancel:
        if (ui) ui->pointerCancel(e.pointer);
        return;
    case K::CancelAllPointers:
        if (ui) ui->cancelAllPointers();
        return;
    case K::AppPause:
        engine_.notifyAppPause(e.paused);
        return;
    case K::ScreenSize:
        engine_.setScreenSize(e.value);
        return;
    case K::SafeArea:
        if (ui) ui->setSafeArea(e.safeArea);
        return;
    case K::AdClosed:
        ads.closeFullScreenAd();
        return;
    case K::BannerTapped:
        ads.tapBanner();
        return;
    case K::Script:
        ScriptPlayer::perform(engine_, e.action);
        return;
    case K::Quit:
        engine_.requestQuit();
        return;
    }
}

} // namespace app
