#pragma once
// A wanderer: runs towards a random point of the ground and draws a new one every few hundred
// frames. Inventory: no level places one; the four enemy kinds stand, drive, walk and drop instead.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <vector>

class Enemy : public eng::Component {
    ENG_COMPONENT(Enemy, eng::Component)
  public:
    /// Clip played while running.
    static constexpr const char* kRunClip = "Run";
    /// Cross-fade length into the run clip, seconds.
    static constexpr float kRunFadeSeconds = 0.3f;
    /// Targets are drawn with x and z in [-200, 200).
    static constexpr int kTargetRange = 200;
    /// Frames between two targets, drawn from [100, 500).
    static constexpr int kThinkMin = 100;
    static constexpr int kThinkMax = 500;
    /// Turning fraction per second of the frame.
    static constexpr float kTurnRate = 5.0f;

    /// Object (its transform) whose clip animation player is driven.
    eng::Handle<eng::GameObject> Myself;
    /// Running speed, units per second.
    float Speed = 3.0f;
    /// Footsteps, set per scene; nothing plays them.
    std::vector<eng::AudioClipPtr> footstepSound;
    /// The point being run to; its height follows the wanderer's own.
    eng::Vec3 targetPosition{0.0f};
    /// Frames until a new target is drawn.
    int timethink = 0;

    void onStart() override;
    void onUpdate() override;

  private:
    void run() const;
};
