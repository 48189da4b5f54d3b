#pragma once
// Finds the live enemies of the level by their tags and picks the one the bot deals with next:
// a walker near the end of his path, then one that is firing, then the nearest. Enemies in
// sight come before hidden ones, and the current target is kept until a more urgent one shows.
// Lines of fire cost ray casts, so an enemy the bot is not aiming at is looked at afresh only
// every few frames, and what was found is kept in between.

#include "BotTarget.h"
#include "platform/core/Handle.h"

#include <vector>

namespace eng {
class Camera;
class Engine;
} // namespace eng

namespace app {

class BotTargeting {
  public:
    /// A walker counts as near the end once he walks to this waypoint or a later one.
    static constexpr int kNearEndWaypoint = 4;
    /// Something struck this close in front of the enemy (his truck, his cover's edge) still
    /// lets a shot through: the bullet's stretch takes both, units.
    static constexpr float kSightSlack = 2.0f;
    /// A part of an enemy counts as in sight when the line of fire is clear this far round its
    /// aim point, as a share of his half-width there.
    static constexpr float kClearShare = 0.6f;
    /// Frames between two sight checks of an enemy other than the current target.
    static constexpr int kSightRefreshFrames = 8;

    /// Every live enemy of the four kinds that a bullet can still strike, measured from `view`.
    /// The line of fire to `current` is checked on every call, to the others every
    /// kSightRefreshFrames calls.
    std::vector<BotTarget> scan(eng::Engine& engine, const eng::Camera& view,
                                const eng::GameObject* current = nullptr);
    /// The most urgent of `targets`, keeping `current` while none is more urgent; nullptr for
    /// an empty list.
    static const BotTarget* pick(const std::vector<BotTarget>& targets,
                                 const eng::GameObject* current);
    /// True when nothing but the target (or what stands within kSightSlack in front of it)
    /// lies on the ray from `origin` along `direction` up to the target's distance.
    static bool clearShot(eng::Engine& engine, const BotTarget& target, const eng::Vec3& origin,
                          const eng::Vec3& direction);

  private:
    // What the last sight check found of one enemy: where on him to aim, relative to his
    // collider's centre, and how wide he is there.
    struct Seen {
        eng::Handle<eng::GameObject> object;
        eng::Vec3 offset{0.0f};
        float radius = 0.0f;
        bool inSight = false;
        int age = 0;   // calls since the last check
        int phase = 0; // head start of the first wait, so that checks spread over the frames
    };
    Seen& seenOf(eng::GameObject& enemy);

    std::vector<Seen> seen_;
    std::vector<eng::GameObject*> tagged_; // the scan's look-up, kept between frames
};

} // namespace app
