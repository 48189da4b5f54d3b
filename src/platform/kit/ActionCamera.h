#pragma once
// The bullet-time action camera. When a bullet is about to strike a receiver that the chosen
// preset cares for, it slows the game's time, follows the bullet with its own camera from
// behind and the side, holds briefly on the impact (or on the dead body that replaces the
// target), and then hands back to the view camera at time scale 1.
//
// The lens keeps out of walls and bodies: what stands between the bullet and its place pulls
// it in towards the bullet.
//
// Limits: one sequence per `cooldownSeconds` of game time; never longer than `capSeconds` of
// real time; it leaves a pause (time scale 0) alone, starts nothing while paused, and never
// leaves a time scale below 1 behind. The own camera is a Camera on this object or a child;
// it is switched off outside bullet time.

#include "platform/core/Component.h"
#include "platform/scene/Camera.h"

namespace eng {

class ActionPreset;
class AS_BulletHiter;

class ActionCamera : public Component {
    ENG_COMPONENT(ActionCamera, Component)
  public:
    /// Game seconds after the start of one sequence before another may start.
    float cooldownSeconds = 10.0f;
    /// Real seconds after which a sequence ends whatever happens.
    float capSeconds = 2.5f;
    /// Draw depth of the own camera while it films (above the view and weapon cameras).
    float drawDepth = 100.0f;
    /// Chooses a random enabled preset for each bullet instead of the first.
    bool randomPreset = false;

    /// The first action camera of the engine's active objects, or nullptr.
    static ActionCamera* find(const Engine& engine);

    /// The preset for a new bullet: the first (or a random) enabled one; nullptr when the
    /// camera or every preset is disabled.
    ActionPreset* GetPresets();

    // --- Called by presets ---------------------------------------------------------------
    /// Starts following `bullet` towards `point` when allowed (not paused, not running, out
    /// of the cooldown, the preset cares for the receiver); true when it started.
    bool follow(ActionPreset& preset, GameObject& bullet, const AS_BulletHiter& receiver,
                const Vec3& point);
    /// The followed bullet strikes at `point`: holds there. Unfollowed strikes that the
    /// preset cares for start bullet time on the impact.
    void impact(ActionPreset& preset, GameObject& bullet, const AS_BulletHiter& receiver,
                const Vec3& point);
    /// A bullet ended: a running follow holds where the bullet is.
    void bulletEnded();
    /// Frames `object` (the dead body) while holding; nothing outside bullet time.
    void focusOn(GameObject& object);

    /// True while a sequence runs.
    bool active() const { return phase_ != Phase::Idle; }
    /// True while the camera rides behind a bullet.
    bool following() const { return phase_ == Phase::Follow; }
    /// The own camera, or nullptr.
    Camera* ownCamera() const { return camera_.get(); }

    void onCreate() override;
    void onLateUpdate() override;
    void onDisable() override;

  private:
    enum class Phase { Idle, Follow, Hold };
    struct Shot {
        float timeScale = 0.25f;
        float followDistance = 2.5f;
        float sideOffset = 1.0f;
        float heightOffset = 0.35f;
        float holdSeconds = 0.75f;
    };

    bool mayStart(const ActionPreset& preset, const AS_BulletHiter& receiver) const;
    void begin(const ActionPreset& preset);
    void hold(const Vec3& point);
    void finish();
    void placeBehind(const Vec3& position, const Vec3& direction);
    Vec3 clearOfColliders(const Vec3& from, const Vec3& wanted) const;
    void lookAt(const Vec3& point);

    Handle<Camera> camera_;
    Handle<GameObject> bullet_;
    Handle<GameObject> focus_;
    Shot shot_;
    Phase phase_ = Phase::Idle;
    Vec3 target_{0.0f};
    Vec3 lastBulletPosition_{0.0f};
    Vec3 lastBulletDirection_{kVecForward};
    double startedReal_ = 0.0;
    double holdReal_ = 0.0;
    double lastStartGame_ = 0.0;
    bool everStarted_ = false;
};

} // namespace eng
