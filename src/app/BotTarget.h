#pragma once
// One live enemy as the bot sees it from the view camera: where to aim, how wide it is, how
// urgent it is and whether a shot can reach it.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"

namespace app {

/// How urgent an enemy is, most urgent first.
enum class BotUrgency {
    WalkerNearEnd = 0, // a walker on the last legs of his path: he fails the level
    Firing = 1,        // shooting at the player
    Other = 2,         // everyone else
};

struct BotTarget {
    eng::Handle<eng::GameObject> object;
    /// The collider that bullets strike on the enemy's own object.
    eng::Handle<eng::Collider> collider;
    /// World centre of that collider.
    eng::Vec3 aimPoint{0.0f};
    /// Half the collider's width across the line of fire, units.
    float radius = 0.0f;
    /// From the view camera to the aim point, units.
    float distance = 0.0f;
    BotUrgency urgency = BotUrgency::Other;
    /// Walkers: waypoints still ahead of him (0 on his last leg); others 0.
    int legsLeft = 0;
    /// His hit points: a shot that leaves them as they were has missed.
    int health = 0;
    /// Nothing but the enemy (or what stands right at him) lies between the view and him.
    bool inSight = false;
};

} // namespace app
