#pragma once
// The enemies of the levels, wired to their components: stationary soldiers at their posts,
// soldiers walking a circuit, trucks with a driver and riders, walkers coming down two paths
// from a spawner, and a helicopter dropping paratroopers. Every soldier carries a body collider
// with a body receiver and a head collider with a head receiver; their damage holder has hit
// points enough that only the soldier's own component decides when he dies. Each builder counts
// what it adds that can die into the level's enemy count.

#include "LevelBuild.h"

#include <array>
#include <string>

namespace content::levels {

/// Four points of a circuit, visited in order and round again.
using Circuit = std::array<eng::Vec3, 4>;
/// Six points of a walkers' path, the last one where they get through.
using Path = std::array<eng::Vec3, 6>;

/// Paratroopers that one helicopter drops on its fixed schedule.
inline constexpr int kParatroopersPerHelicopter = 10;

/// A stationary soldier at `at` (feet), facing `yawDeg`.
eng::GameObject& addSentry(LevelBuild& level, const std::string& name, const eng::Vec3& at,
                           float yawDeg);
/// A soldier on foot walking `circuit` at `speed` units per second.
eng::GameObject& addPatrol(LevelBuild& level, const std::string& name, const Circuit& circuit,
                           float speed);

struct TruckPlan {
    /// Where the truck waits for the intro, facing the circuit's first point.
    eng::Vec3 start;
    Circuit circuit;
    /// Riders standing on the bed (0 to 4).
    int riders = 2;
    /// The truck halts for good at the circuit's last point.
    bool stopAtEnd = false;
    /// Cruising speed, units per second.
    float speed = 5.0f;
};
/// A truck with its driver and riders at `plan.start`; it starts driving when the intro starts
/// the level's trucks. The truck itself can die, and so can each rider.
eng::GameObject& addTruck(LevelBuild& level, const std::string& name, const TruckPlan& plan);

struct WalkerPlan {
    eng::Vec3 spawn;
    Path path1;
    Path path2;
    /// Walking speed, units per second.
    float speed = 2.5f;
    /// Growing waves without end; otherwise exactly `count` walkers, one per spawn tick.
    bool waves = true;
    int count = 0;
};
/// The "waypoints" holder with both paths and the wave spawner at `spawn`. A spawner without
/// waves counts its walkers; one with waves counts nothing (the level sets its own count).
void addWalkers(LevelBuild& level, const WalkerPlan& plan);

struct HelicopterPlan {
    /// Where it comes from.
    eng::Vec3 entry;
    /// Where it flies: a, b and c, where it hovers and drops, then d, where it stays.
    Circuit route;
    /// Where the ten paratroopers land, in the order they are dropped.
    std::array<eng::Vec3, kParatroopersPerHelicopter> landings;
    /// Flying speed, units per second.
    float speed = 14.0f;
};
/// A helicopter coming in from `plan.entry`; counts its ten paratroopers.
eng::GameObject& addHelicopter(LevelBuild& level, const HelicopterPlan& plan);

} // namespace content::levels
