#include "SquadCallout.h"

#include "enemies/CombatFeed.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace hud {

bool SquadCallout::showing() const {
    return shownAt_ >= 0.0 && engine().time().realTime - shownAt_ < kShowSeconds;
}

void SquadCallout::onStart() {
    if (const CombatFeed* feed = CombatFeed::Instance.get()) seenTurns_ = feed->turnsOnPlayer;
    if (eng::Widget* b = box.get()) b->groupAlpha = 0.0f;
}

void SquadCallout::onUpdate() {
    const double now = engine().time().realTime;
    if (const CombatFeed* feed = CombatFeed::Instance.get();
        feed && feed->turnsOnPlayer != seenTurns_) {
        seenTurns_ = feed->turnsOnPlayer;
        if (now - lastTurnAt_ >= kQuietSeconds) shownAt_ = now;
        lastTurnAt_ = now;
    }
    eng::Widget* b = box.get();
    if (!b) return;
    const float age = shownAt_ < 0.0 ? kShowSeconds : static_cast<float>(now - shownAt_);
    // In quickly, held, out over the last half second.
    const float in = std::clamp(age / 0.15f, 0.0f, 1.0f);
    const float out = std::clamp((kShowSeconds - age) / 0.5f, 0.0f, 1.0f);
    b->groupAlpha = std::min(in, out);
}

} // namespace hud
