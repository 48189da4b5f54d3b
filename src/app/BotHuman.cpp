#include "BotHuman.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {
namespace {

float lengthOf(const AimTurn& t) {
    return std::hypot(t.yaw, t.pitch);
}

} // namespace

BotHuman::BotHuman(const BotSkillProfile& profile, std::uint64_t seed)
    : profile_(profile), random_(seed) {
    drawShot();
}

void BotHuman::tick(float seconds) {
    frame_ = std::max(0.0f, seconds);
    now_ += frame_;
}

BotHuman::Noticed& BotHuman::noticedOf(eng::GameObject& enemy) {
    for (Noticed& n : noticed_)
        if (n.enemy.get() == &enemy) return n;
    Noticed fresh;
    fresh.enemy = &enemy;
    return noticed_.emplace_back(fresh);
}

void BotHuman::perceive(std::vector<BotTarget>& targets) {
    std::erase_if(noticed_, [](const Noticed& n) { return !n.enemy; });
    const double reaction = profile_.reactionSeconds;
    for (BotTarget& t : targets) {
        Noticed& n = noticedOf(*t.object);
        if (!n.known) {
            // Only a look long enough makes an enemy known; a glimpse starts over.
            if (!t.inSight) {
                n.inSightSince = -1.0;
                continue;
            }
            if (n.inSightSince < 0.0) n.inSightSince = now_;
            if (now_ - n.inSightSince < reaction) continue;
            n.known = true;
            n.urgency = n.pending = t.urgency;
        }
        // A change of threat (he opens fire, a walker nears the end) is noticed late too.
        if (t.urgency != n.pending) {
            n.pending = t.urgency;
            n.pendingSince = now_;
        }
        if (n.pending != n.urgency && now_ - n.pendingSince >= reaction) n.urgency = n.pending;
        t.urgency = n.urgency;
    }
    std::erase_if(targets, [&](const BotTarget& t) { return !noticedOf(*t.object).known; });
}

void BotHuman::follow(eng::GameObject* target) {
    if (following_.get() == target) return;
    following_ = target;
    if (!target) return;
    readyAt_ = now_ + profile_.switchSeconds;
    planned_ = false;
    settleFrom_ = -1.0;
    overshoot_ = eng::Vec2(0.0f);
    drawShot();
}

bool BotHuman::ready() const {
    return now_ >= readyAt_;
}

void BotHuman::plan(const AimTurn& swing) {
    if (planned_) return;
    planned_ = true;
    const float length = lengthOf(swing);
    if (length < 1e-4f) return;
    const float past = std::min(length * profile_.overshootShare, kMaxOvershootDegrees);
    overshoot_ = eng::Vec2(swing.yaw, swing.pitch) * (past / length);
}

void BotHuman::steady(float magnification, float sway) {
    eng::Vec2 settling = overshoot_;
    if (settleFrom_ >= 0.0) {
        // Past the target, back short of it, past again, each time less: a damped swing.
        const float tau = profile_.settleSeconds;
        const float t = static_cast<float>(now_ - settleFrom_);
        settling = tau > 0.0f ? overshoot_ * std::exp(-t / tau) *
                                    std::cos(std::numbers::pi_v<float> * t / tau)
                              : eng::Vec2(0.0f);
    }
    const float spread = profile_.tremorDegrees *
                         (1.0f + profile_.zoomGrowth * std::max(0.0f, magnification - 1.0f)) *
                         (1.0f + profile_.swayGrowth * std::clamp(sway, 0.0f, 1.0f));
    // The tremor wanders slowly about the point, with `spread` as its standard deviation.
    const float keep = std::exp(-frame_ / kTremorSeconds);
    const float fresh = spread * std::sqrt(std::max(0.0f, 1.0f - keep * keep));
    tremor_.x = tremor_.x * keep + fresh * gaussian();
    tremor_.y = tremor_.y * keep + fresh * gaussian();
    // A hand does not jump from frame to frame: what reaches the aim is the tremor smoothed.
    hand_ += (tremor_ - hand_) * std::min(1.0f, frame_ / kHandSeconds);
    error_ = settling + hand_;
}

eng::Vec3 BotHuman::shifted(const eng::Vec3& eye, const eng::Vec3& point) const {
    const eng::Vec3 d = point - eye;
    const float length = glm::length(d);
    if (length < 1e-4f) return point;
    eng::Vec3 right = glm::cross(eng::kVecUp, d);
    right = glm::length(right) > 1e-6f ? glm::normalize(right) : eng::kVecRight;
    const eng::Vec3 up = glm::cross(d / length, right);
    return point + right * (length * std::tan(glm::radians(error_.x))) +
           up * (length * std::tan(glm::radians(error_.y)));
}

float BotHuman::swingShare(const AimTurn& turn, float gain) {
    const float cap = profile_.turnDegreesPerSecond * frame_;
    const float asked = gain * lengthOf(turn);
    if (cap > 0.0f && asked > cap) return cap / lengthOf(turn);
    // Within reach: the swing is over and the settling begins.
    if (planned_ && settleFrom_ < 0.0) settleFrom_ = now_;
    return gain;
}

bool BotHuman::reloadDue(bool wanted) {
    if (!wanted) {
        dryFrom_ = -1.0;
        return false;
    }
    if (dryFrom_ < 0.0) dryFrom_ = now_;
    if (now_ - dryFrom_ < profile_.reloadDelaySeconds) return false;
    dryFrom_ = -1.0;
    return true;
}

void BotHuman::fired() {
    drawShot();
}

float BotHuman::gaussian() {
    const float u = std::max(random_.value(), 1e-7f);
    const float v = random_.value();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * std::numbers::pi_v<float> * v);
}

void BotHuman::drawShot() {
    leadShare_ = 1.0f;
    if (random_.value() < profile_.missLeadChance)
        leadShare_ = random_.value() < 0.5f ? 0.0f : 2.0f;
    skipBreath_ = random_.value() < profile_.breathSkipChance;
}

} // namespace app
