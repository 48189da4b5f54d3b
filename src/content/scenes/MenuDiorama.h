#pragma once
// The small place the menu screens stand over: light and air, ground, a few buildings and
// cover, seen by a camera that drifts slowly round it.

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace content {

/// Where the drifting camera looks from: bearing of the arc's centre and its half width in
/// degrees, distance and height in units, and how far left of the village it looks, degrees.
struct DioramaView {
    float bearing = 200.0f;
    float sweep = 22.0f;
    float radius = 74.0f;
    float height = 24.0f;
    float pan = 12.0f;
};

/// Builds the diorama under a root object "Diorama", with its camera tagged "MainCamera";
/// returns the root.
eng::GameObject& buildDiorama(eng::Scene& scene, const DioramaView& view = {});

/// The diorama's moving enemies under a child "Traffic" of `diorama`: a truck with two riders
/// on a circuit along the road, and a helicopter flying its air drop round and round, its
/// paratroopers removed a while after they land. Nobody in the menu is hurt by them.
void addDioramaTraffic(eng::GameObject& diorama);

} // namespace content
