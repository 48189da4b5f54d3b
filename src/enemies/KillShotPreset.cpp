#include "KillShotPreset.h"

#include "AS_Bullet.h"
#include "CombatFeed.h"
#include "EnemyRules.h"
#include "EnemyStatus.h"
#include "platform/core/Engine.h"
#include "platform/kit/AS_BulletHiter.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// The enemy a struck object belongs to: its receiver's root, or the object itself.
const eng::GameObject* enemyOf(const eng::GameObject& struck) {
    const auto* receiver = struck.getComponent<eng::AS_BulletHiter>();
    return receiver && receiver->RootObject ? receiver->RootObject.get() : &struck;
}

} // namespace

bool KillShotPreset::caresFor(const eng::AS_BulletHiter& receiver) const {
    const eng::GameObject* enemy = receiver.RootObject.get();
    if (!enemy) return false;
    // A strike has already been counted by the time the receivers hear of it.
    if (striking_) {
        const CombatFeed* feed = CombatFeed::Instance.get();
        return feed && feed->killedThisFrame(*enemy);
    }
    return enemystatus::nextHitKills(*enemy);
}

void KillShotPreset::TargetHited(eng::GameObject& bullet, eng::AS_BulletHiter& receiver,
                                 const eng::Vec3& point) {
    striking_ = true;
    ActionPreset::TargetHited(bullet, receiver, point);
    striking_ = false;
}

void KillShotPreset::FirstDetected(eng::GameObject& bullet, eng::AS_BulletHiter& receiver,
                                   const eng::Vec3& point) {
    if (strikesFirst(bullet, receiver, point)) ActionPreset::FirstDetected(bullet, receiver, point);
}

void KillShotPreset::TargetDetected(eng::GameObject& bullet, eng::AS_BulletHiter& receiver,
                                    const eng::Vec3& point) {
    if (strikesFirst(bullet, receiver, point))
        ActionPreset::TargetDetected(bullet, receiver, point);
}

bool KillShotPreset::strikesFirst(const eng::GameObject& bullet,
                                  const eng::AS_BulletHiter& receiver,
                                  const eng::Vec3& point) const {
    const eng::Vec3 from = bullet.transform().position();
    const eng::Vec3 line = point - from;
    const float reach = glm::length(line);
    if (reach < 1e-4f) return true;
    constexpr std::uint32_t kMask = eng::maskFromInt(AS_Bullet::ignoreWalkThru);
    for (const eng::RaycastHit& hit :
         eng::PhysicsWorld::of(engine()).raycastAll(from, line, reach + 0.01f, kMask)) {
        const eng::GameObject& struck = hit.gameObject();
        if (struck.compareTag(rules::kPlayerTag) || struck.tag() == bullet.tag()) continue;
        return enemyOf(struck) == receiver.RootObject.get();
    }
    return true;
}
