#pragma once
// The enemy machines, olive drab, facing +z with their wheels or skids on y = 0, and the
// paratrooper's canopy.
//
// Truck: the first nine children are, in order, Chassis, Cab, Bed, FL, RL, RL1, RR, RR1 and FR.
// The ninth (index 8) is the front right wheel: the wheel turner belongs on it, since it turns
// its own object and then the five other wheels about their own axles (a parent of the wheels
// would swing them round its pivot instead). Riders and the driver are added after these.
//
// Helicopter: children Body, TailBoom, Rotor (turns about its up axis; the fan rotator belongs
// on it) and TailRotor (turns about its right axis: the rotator's small fan).

#include "platform/core/GameObject.h"

#include <array>

namespace content {

/// The truck's parts as built; `wheelTurner` is child 8 of the root.
struct TruckParts {
    eng::GameObject* chassis = nullptr;
    eng::GameObject* cab = nullptr;
    eng::GameObject* bed = nullptr;
    eng::GameObject* wheelTurner = nullptr; ///< the front right wheel
    /// The wheels the turner turns besides itself, in its field order FL, RL, RL1, RR, RR1.
    std::array<eng::GameObject*, 5> wheels{};
};

/// Where people and colliders go on a truck (root units).
struct TruckShape {
    static constexpr int kWheelTurnerIndex = 8;
    static constexpr float kWheelRadius = 0.5f;
    static constexpr eng::Vec3 kSize{2.5f, 2.6f, 6.4f};
    static constexpr eng::Vec3 kCenter{0.0f, 1.3f, 0.1f};
    /// Feet of the driver in the cab.
    static constexpr eng::Vec3 kDriverSeat{-0.45f, 0.95f, 1.95f};
    /// Feet of riders standing on the bed.
    static constexpr std::array<eng::Vec3, 4> kRiderSpots{
        {{-0.55f, 1.2f, 0.3f}, {0.55f, 1.2f, -0.6f}, {-0.55f, 1.2f, -1.5f}, {0.55f, 1.2f, -2.3f}}};
};

/// The helicopter's parts as built.
struct HelicopterParts {
    eng::GameObject* body = nullptr;
    eng::GameObject* tailBoom = nullptr;
    eng::GameObject* rotor = nullptr;
    eng::GameObject* tailRotor = nullptr;
};

/// Where paratroopers leave the helicopter (root units).
struct HelicopterShape {
    static constexpr eng::Vec3 kDoor{1.2f, -0.6f, 0.3f};
    static constexpr float kRotorRadius = 5.2f;
};

namespace models {

/// Builds a truck below `root` (see above for its child order).
TruckParts truck(eng::GameObject& root);
/// Builds a helicopter below `root`; its origin is the cabin centre, skids 1.4 units below.
HelicopterParts helicopter(eng::GameObject& root);
/// Adds the canopy and lines above a soldier built below `root`, as the child "Parachute";
/// returns it.
eng::GameObject& parachute(eng::GameObject& root);

} // namespace models
} // namespace content
