#include "ThreatMarkers.h"

#include "enemies/CombatFeed.h"
#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Image.h"
#include "weapon/GunHanddle.h"

#include <algorithm>
#include <cmath>

namespace hud {

float ThreatMarkers::bearingOf(const eng::Transform& view, const eng::Vec3& from) {
    const eng::Vec3 to = from - view.position();
    const float ahead = glm::dot(to, view.forward()), across = glm::dot(to, view.right());
    if (std::abs(ahead) < 1e-6f && std::abs(across) < 1e-6f) return 0.0f;
    return glm::degrees(std::atan2(across, ahead));
}

int ThreatMarkers::arrowFor(float bearingDegrees, int count) {
    if (count <= 0) return 0;
    const float step = 360.0f / static_cast<float>(count);
    const int i = static_cast<int>(std::lround(bearingDegrees / step));
    return ((i % count) + count) % count;
}

void ThreatMarkers::onStart() {
    threats_.assign(markers.size(), {});
    if (const CombatFeed* feed = CombatFeed::Instance.get()) seenShots_ = feed->shotsTaken;
}

void ThreatMarkers::onUpdate() {
    const double now = engine().time().realTime;
    if (const CombatFeed* feed = CombatFeed::Instance.get(); feed && !threats_.empty()) {
        // Only the shots still remembered; a flood in one frame shows its newest.
        const int first = std::max(seenShots_, feed->shotsTaken - CombatFeed::kShotMemory);
        for (int n = first + 1; n <= feed->shotsTaken; ++n) {
            const auto slot = static_cast<std::size_t>((n - 1) % CombatFeed::kShotMemory);
            threats_[next_] = {feed->recentShotsFrom[slot], now};
            next_ = (next_ + 1) % threats_.size();
        }
        seenShots_ = feed->shotsTaken;
    }
    const GunHanddle* weapons = GunHanddle::Instance();
    const eng::Camera* view = weapons ? weapons->FPScamera.get() : nullptr;
    for (std::size_t i = 0; i < markers.size() && i < threats_.size(); ++i) {
        eng::Image* m = markers[i].get();
        if (!m) continue;
        const Threat& t = threats_[i];
        const float age = t.at < 0.0 ? kShowSeconds : static_cast<float>(now - t.at);
        if (!view || age >= kShowSeconds || arrows.empty()) {
            m->setAlpha(0.0f);
            continue;
        }
        const float bearing = bearingOf(view->transform(), t.from);
        const float r = glm::radians(bearing);
        m->texture =
            arrows[static_cast<std::size_t>(arrowFor(bearing, static_cast<int>(arrows.size())))];
        const eng::Vec2 size = m->offsetMax - m->offsetMin;
        m->place({0.5f, 0.5f}, {std::sin(r) * radius, -std::cos(r) * radius}, size);
        m->setAlpha(std::min(1.0f, (kShowSeconds - age) / (kShowSeconds / 3.0f)));
    }
}

} // namespace hud
