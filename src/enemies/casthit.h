#pragma once
// One candidate hit of a bullet's stretch.

#include <cstdint>
#include <string>

struct casthit {
    /// Position of the hit in that cast's result list.
    std::int32_t index = 0;
    /// Distance from the bullet's creation point to the hit point, units.
    float distance = 0.0f;
    /// The collider's name; carried, not used.
    std::string name;
};
