#pragma once
// The walkers' two paths, on the scene object tagged "waypoints". No behaviour of its own.

#include "platform/core/Component.h"

#include <vector>

class WayPoints : public eng::Component {
    ENG_COMPONENT(WayPoints, eng::Component)
  public:
    /// Tag of the scene object that holds the paths.
    static constexpr const char* kHolderTag = "waypoints";

    /// Path 1, walked from entry 0; at least six entries.
    std::vector<eng::Handle<eng::GameObject>> waypoints;
    /// Path 0, walked from entry 0; at least six entries.
    std::vector<eng::Handle<eng::GameObject>> waypoints2;
};
