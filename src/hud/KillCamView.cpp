#include "KillCamView.h"

#include "enemies/CombatFeed.h"
#include "platform/core/Engine.h"
#include "platform/kit/ActionCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace hud {
namespace {

// The score label's place in the bottom bar: right of the middle, on the bar's centre line.
constexpr eng::Vec2 kScoreInBar{330.0f, 0.0f};
constexpr eng::Vec2 kScoreSize{300.0f, 90.0f};

} // namespace

bool KillCamView::filming() const {
    const eng::ActionCamera* a = action_.get();
    return a && a->active();
}

void KillCamView::onStart() {
    action_ = eng::ActionCamera::find(engine());
    if (const eng::Widget* s = score.get())
        scoreRest_ = {s->anchorMin, s->anchorMax, s->offsetMin, s->offsetMax};
}

void KillCamView::placeScore(bool inBar) {
    eng::Widget* s = score.get();
    if (!s) return;
    if (!inBar) {
        s->anchorMin = scoreRest_.anchorMin;
        s->anchorMax = scoreRest_.anchorMax;
        s->offsetMin = scoreRest_.offsetMin;
        s->offsetMax = scoreRest_.offsetMax;
        return;
    }
    const float barMiddle = 1.0f - kBarShare * 0.5f;
    s->place({0.5f, barMiddle}, kScoreInBar, kScoreSize);
}

void KillCamView::onUpdate() {
    const bool on = filming();
    const CombatFeed* feed = CombatFeed::Instance.get();
    if (on != wasFilming_) {
        wasFilming_ = on;
        filmFrom_ = engine().time().frameCount;
        if (on) placeScore(scoreAway_ = true);
    }
    const bool killFilmed = on && feed && feed->lastKilled && feed->lastKillFrame >= filmFrom_;
    // A "+20" still showing when the film ends stays in the bar until it has faded.
    if (!on && scoreAway_ && (!score || score->alpha() <= 0.0f)) placeScore(scoreAway_ = false);
    const float step = engine().time().unscaledDeltaTime / kSlideSeconds;
    shown_ = std::clamp(shown_ + (on ? step : -step), 0.0f, 1.0f);
    for (const auto& c : hidden)
        if (eng::Canvas* canvas = c.get()) canvas->groupAlpha = 1.0f - shown_;
    const float bar = kBarShare * shown_;
    if (eng::Widget* t = top.get()) {
        t->anchorMin = {0.0f, 0.0f};
        t->anchorMax = {1.0f, bar};
    }
    if (eng::Widget* b = bottom.get()) {
        b->anchorMin = {0.0f, 1.0f - bar};
        b->anchorMax = {1.0f, 1.0f};
    }
    if (eng::Label* h = headshot.get()) {
        const bool head = killFilmed && feed->lastHit == CombatFeed::HitKind::HeadKill;
        h->setAlpha(head ? shown_ : 0.0f);
    }
}

} // namespace hud
