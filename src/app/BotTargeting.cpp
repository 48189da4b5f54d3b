#include "BotTargeting.h"

#include "enemies/EnemyRules.h"
#include "enemies/Enemy_static.h"
#include "enemies/Movement_11.h"
#include "enemies/Paratroper_Rotation.h"
#include "enemies/movement.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Camera.h"

#include <algorithm>
#include <tuple>

namespace app {
namespace {

// Half-width of a collider whose shape says nothing usable, units.
constexpr float kDefaultRadius = 0.25f;
// Heights tried for a line of fire past cover, as shares of the half-height: the middle first,
// then ever higher and lower.
constexpr float kSightHeights[] = {0.0f, 0.4f, -0.4f, 0.7f, -0.7f, 0.85f};
// Parts of him narrower than this share of his half-width are not worth a shot.
constexpr float kNarrowest = 0.4f;

// What the kind's component says of an enemy: alive, how urgent, his hit points.
struct Status {
    bool alive = false;
    BotUrgency urgency = BotUrgency::Other;
    int health = 0;
    int legsLeft = 0;
};

BotUrgency firingOr(bool firing) {
    return firing ? BotUrgency::Firing : BotUrgency::Other;
}

Status statusOf(const eng::GameObject& o) {
    if (auto* s = o.getComponent<Enemy_static>())
        return {!s->isdead, firingOr(s->isshooting), s->enemyHealth};
    if (auto* d = o.getComponent<Movement_11>())
        return {!d->isdead, firingOr(d->isShooting), d->enemyHealth};
    if (auto* p = o.getComponent<Paratroper_Rotation>())
        return {!p->Isdead, firingOr(p->IsShooting), p->enemyhealth};
    if (auto* w = o.getComponent<movement>()) {
        Status s{w->enemyhealth > 0, firingOr(w->isShooting), w->enemyhealth};
        if (w->isMoving) {
            s.legsLeft = std::max(0, movement::kLastWaypoint - w->currentDestination);
            if (w->currentDestination >= BotTargeting::kNearEndWaypoint)
                s.urgency = BotUrgency::WalkerNearEnd;
        }
        return s;
    }
    return {};
}

// The first collider of the object that is in the physics world.
eng::Collider* liveCollider(const eng::GameObject& o) {
    for (eng::Collider* c : o.getComponents<eng::Collider>())
        if (c->enabled() && c->inWorld()) return c;
    return nullptr;
}

// Half the collider's height, end caps included, units.
float halfHeightOf(const eng::Collider& c, float radius) {
    const float scaleY = std::abs(c.transform().lossyScale().y);
    if (auto* m = dynamic_cast<const eng::CharacterMover*>(&c)) return m->height() * 0.5f;
    if (auto* cap = dynamic_cast<const eng::CapsuleCollider*>(&c))
        if (cap->axis() == eng::Axis::Y) return cap->height() * scaleY * 0.5f;
    if (auto* b = dynamic_cast<const eng::BoxCollider*>(&c)) return b->size().y * scaleY * 0.5f;
    return radius;
}

// Half-width of the collider `y` units above (or below) its centre: rounded ends narrow.
float widthAt(const eng::Collider& c, float y, float halfHeight, float radius) {
    if (dynamic_cast<const eng::BoxCollider*>(&c)) return radius;
    const float straight = std::max(0.0f, halfHeight - radius);
    const float over = std::abs(y) - straight;
    return over <= 0.0f ? radius : std::sqrt(std::max(0.0f, radius * radius - over * over));
}

float radiusOf(const eng::Collider& c) {
    const eng::Vec3 scale = glm::abs(c.transform().lossyScale());
    const float across = std::min(scale.x, scale.z);
    if (auto* m = dynamic_cast<const eng::CharacterMover*>(&c)) return m->radius();
    if (auto* cap = dynamic_cast<const eng::CapsuleCollider*>(&c)) return cap->radius() * across;
    if (auto* s = dynamic_cast<const eng::SphereCollider*>(&c)) return s->radius() * across;
    if (auto* b = dynamic_cast<const eng::BoxCollider*>(&c))
        return 0.5f * std::min(b->size().x * scale.x, b->size().z * scale.z);
    return kDefaultRadius;
}

constexpr const char* kEnemyTags[] = {Enemy_static::kTag, Movement_11::kTag, movement::kTag,
                                      Paratroper_Rotation::kTag};

// True when the lines of fire to the aim point and to points round it (up, down and to the
// sides, by kClearShare of his half-width there) are all clear: a line that only grazes the
// top of a wall is lost to the smallest sway.
bool clearAround(eng::Engine& engine, const BotTarget& t, const eng::Vec3& eye,
                 const eng::Vec3& side) {
    const float m = BotTargeting::kClearShare * t.radius;
    for (const eng::Vec3& off :
         {eng::Vec3(0.0f), eng::kVecUp * m, -eng::kVecUp * m, side * m, -side * m}) {
        const eng::Vec3 to = t.aimPoint + off - eye;
        if (!BotTargeting::clearShot(engine, t, eye, glm::normalize(to))) return false;
    }
    return true;
}

// Puts the target's aim point on the first part of him that a shot can reach from `eye`: the
// middle, then higher and lower, each straight on or off to either side. With none in reach
// he is aimed at in the middle and marked out of sight.
void aimAtVisiblePart(eng::Engine& engine, BotTarget& t, const eng::Collider& c,
                      const eng::Vec3& eye) {
    const eng::Vec3 centre = c.transform().transformPoint(c.center());
    const float radius = t.radius;
    const float half = halfHeightOf(c, radius);
    eng::Vec3 side = glm::cross(eng::kVecUp, centre - eye);
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : eng::kVecRight;
    for (const float share : kSightHeights) {
        const float y = share * half;
        const float w = widthAt(c, y, half, radius);
        if (w < kNarrowest * radius) continue;
        for (const float x : {0.0f, -0.5f * w, 0.5f * w}) {
            t.aimPoint = centre + eng::kVecUp * y + side * x;
            t.radius = w - std::abs(x);
            t.distance = glm::distance(eye, t.aimPoint);
            if (t.distance < 1e-3f) continue;
            t.inSight = clearAround(engine, t, eye, side);
            if (t.inSight) return;
        }
    }
    t.aimPoint = centre;
    t.radius = radius;
    t.distance = glm::distance(eye, centre);
}

} // namespace

BotTargeting::Seen& BotTargeting::seenOf(eng::GameObject& enemy) {
    for (Seen& s : seen_)
        if (s.object.get() == &enemy) return s;
    Seen fresh;
    fresh.object = &enemy;
    // Checked at once; after that the enemies take turns over the refresh frames.
    fresh.age = kSightRefreshFrames;
    fresh.phase = static_cast<int>(seen_.size()) % kSightRefreshFrames;
    return seen_.emplace_back(fresh);
}

std::vector<BotTarget> BotTargeting::scan(eng::Engine& engine, const eng::Camera& view,
                                          const eng::GameObject* current) {
    std::erase_if(seen_, [](const Seen& s) { return !s.object; });
    std::vector<BotTarget> out;
    const eng::Vec3 eye = view.transform().position();
    for (const char* tag : kEnemyTags) {
        engine.findAllWithTag(tag, tagged_);
        for (eng::GameObject* o : tagged_) {
            if (o->destroying()) continue;
            const Status s = statusOf(*o);
            eng::Collider* c = s.alive ? liveCollider(*o) : nullptr;
            if (!c) continue;
            BotTarget t;
            t.object = o;
            t.collider = c;
            t.radius = radiusOf(*c);
            t.urgency = s.urgency;
            t.legsLeft = s.legsLeft;
            t.health = s.health;
            const eng::Vec3 centre = c->transform().transformPoint(c->center());
            Seen& seen = seenOf(*o);
            if (o == current || ++seen.age >= kSightRefreshFrames) {
                aimAtVisiblePart(engine, t, *c, eye);
                seen.offset = t.aimPoint - centre;
                seen.radius = t.radius;
                seen.inSight = t.inSight;
                seen.age = seen.phase;
                seen.phase = 0;
            } else {
                t.aimPoint = centre + seen.offset;
                t.radius = seen.radius;
                t.inSight = seen.inSight;
                t.distance = glm::distance(eye, t.aimPoint);
            }
            out.push_back(t);
        }
    }
    return out;
}

bool BotTargeting::clearShot(eng::Engine& engine, const BotTarget& target, const eng::Vec3& origin,
                             const eng::Vec3& direction) {
    const eng::PhysicsWorld* physics = eng::PhysicsWorld::find(engine);
    const eng::GameObject* enemy = target.object.get();
    if (!physics || !enemy) return false;
    const float reach = target.distance + target.radius;
    for (const eng::RaycastHit& hit :
         physics->raycastAll(origin, direction, reach, eng::kBulletWalkThroughMask)) {
        const eng::GameObject& struck = hit.gameObject();
        // Bullets fly through the player's own colliders.
        if (struck.compareTag(rules::kPlayerTag)) continue;
        return &struck == enemy || hit.distance >= target.distance - target.radius - kSightSlack;
    }
    // Nothing struck: a moving enemy may be about to step into the line.
    return true;
}

const BotTarget* BotTargeting::pick(const std::vector<BotTarget>& targets,
                                    const eng::GameObject* current) {
    // Lower is better: in sight, urgency, walkers' legs left, distance.
    auto key = [](const BotTarget& t) {
        const int legs = t.urgency == BotUrgency::WalkerNearEnd ? t.legsLeft : 0;
        return std::make_tuple(!t.inSight, static_cast<int>(t.urgency), legs, t.distance);
    };
    const BotTarget* best = nullptr;
    const BotTarget* kept = nullptr;
    for (const BotTarget& t : targets) {
        if (!best || key(t) < key(*best)) best = &t;
        if (current && t.object.get() == current) kept = &t;
    }
    if (kept && best &&
        std::make_tuple(!kept->inSight, static_cast<int>(kept->urgency)) <=
            std::make_tuple(!best->inSight, static_cast<int>(best->urgency)))
        return kept;
    return best;
}

} // namespace app
