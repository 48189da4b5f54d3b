#include "LowHealthWarning.h"

#include "levelplay/GameManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/scene/Color.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace hud {
namespace {

constexpr eng::Vec4 kPulseRed = eng::colorFromHex(0xff4a32);
constexpr float kSlowBeat = 1.0f, kFastBeat = 0.55f;

} // namespace

float LowHealthWarning::beatSeconds(int health) {
    const float k = std::clamp(static_cast<float>(health) / kLowHealth, 0.0f, 1.0f);
    return kFastBeat + (kSlowBeat - kFastBeat) * k;
}

float LowHealthWarning::pulse(float since) {
    if (since < 0.0f) return 0.0f;
    return std::exp(-since / 0.18f);
}

void LowHealthWarning::onStart() {
    if (const eng::Image* f = fill.get()) fillColor_ = f->color;
}

void LowHealthWarning::onUpdate() {
    const Player_EnergyBar* bar = Player_EnergyBar::Instance();
    const GameManager* gm = GameManager::Instance.get();
    const int health = bar ? bar->player_health : kLowHealth + 1;
    const bool playing = !gm || gm->isGame;
    const bool low = playing && health > 0 && health <= kLowHealth;
    const eng::Time& t = engine().time();
    const double now = t.realTime;
    if (!low) {
        nextBeat_ = -1.0;
    } else if (t.timeScale > 0.0f) {
        if (nextBeat_ < 0.0) nextBeat_ = now;
        if (now >= nextBeat_) {
            lastBeat_ = now;
            nextBeat_ = now + beatSeconds(health);
            ++beats;
            eng::AudioSource* s = source.get();
            if (s && heartbeat) s->playOneShot(heartbeat);
        }
    }
    const float k = low ? pulse(static_cast<float>(now - lastBeat_)) : 0.0f;
    if (eng::Image* f = fill.get()) {
        // The bar's own fill colour, flushed red on each beat; left alone while not low.
        if (low)
            f->color = glm::mix(fillColor_, kPulseRed, 0.35f + 0.65f * k);
        else if (f->color != fillColor_)
            f->color = fillColor_;
    }
    if (eng::Image* v = vignette.get()) {
        const float depth = 1.0f - std::clamp(static_cast<float>(health) / kLowHealth, 0.0f, 1.0f);
        v->setAlpha(low ? 0.35f + 0.25f * depth + 0.25f * k : 0.0f);
    }
}

} // namespace hud
