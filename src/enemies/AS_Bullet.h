#pragma once
// A fired bullet. It flies as a rigid body and, instead of waiting for contacts, casts a ray
// over every stretch it travels: once over its first stretch when it starts, then on every
// physics step over the stretch it has just flown. Hits leave by two routes: the tag route
// calls Hit() of the enemy whose tag the struck object bears, for every collider crossed; the
// receiver route takes the colliders that pass the bullet's filter nearest first, pushes bodies,
// spawns impact effects and hands the hits to hit receivers. Look-ahead rays tell the action
// camera early what the bullet is about to strike.

#include "casthit.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/kit/Projectile.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class ActionPreset;
class AS_BulletHiter;
class Collider;
class Rigidbody;
} // namespace eng

class AS_Bullet : public eng::Component, public eng::Projectile {
    ENG_COMPONENT(AS_Bullet, eng::Component)
  public:
    /// Layer mask of the hit-test stretch: every layer but 2, 4, 26, 27 and 29.
    static constexpr std::int32_t ignoreWalkThru = -738197525;
    /// Shortest stretch tested, units.
    static constexpr float kMinStretch = 2.0f;
    /// How far each stretch's cast starts behind the end of the one before, units: a cast
    /// that starts right at a collider's surface may pass through it unreported.
    static constexpr float kStretchOverlap = 0.1f;
    /// A candidate lies within 60 degrees of the launch direction (cosine).
    static constexpr float kConeCosine = 0.5f;
    /// Seconds before an ended bullet, an impact effect and a debug line are removed.
    static constexpr float kEndedSeconds = 3.0f;
    static constexpr float kEffectSeconds = 7.0f;
    static constexpr float kLineSeconds = 10.0f;
    /// Length of one ray of the ballistic forecast, units.
    static constexpr float kPredictionRay = 1.0f;
    /// Measured travel that counts as standing still is replaced by this, units.
    static constexpr float kStillTravel = 0.2f;

    /// Impact effect where the bullet strikes a collider without a hit receiver; may be empty.
    eng::Template ParticleHit;
    /// Base damage handed to hit receivers.
    int Damage = 10;
    /// Launch speed along the forward axis, units per second.
    float ForceShoot = 1500.0f;
    /// Seconds after the first step at which the bullet is removed in any case.
    int LifeTime = 3;
    /// Push of a struck rigid body per unit of flight direction; scales a damage holder's velocity.
    int HitForce = 3000;
    /// Most hits processed on the receiver route.
    int HitCountMax = 10;
    /// Ends the bullet after the first stretch in which the receiver route processes a hit.
    bool DestroyWhenHit = true;
    /// Length of the per-step look-ahead ray, units.
    float RunningRaylength = 40.0f;
    /// Length of the first stretch from the creation point, units.
    float FirstRaylength = 20.0f;
    /// Length of the first look-ahead ray, units; under gravity, the number of forecast steps.
    float DetectorLength = 2000.0f;
    /// Tags that never count as a hit or a detection.
    std::vector<std::string> IgnoreTag{"Player"};
    /// Tags that end the bullet when struck on the receiver route.
    std::vector<std::string> DestroyerTag{"scene"};
    /// When set, each stretch is drawn as a debug line (a copy carrying a DebugLine).
    eng::Template lineRenderer;
    /// A later stretch has hit something.
    bool hited = false;
    /// Nothing reads it.
    bool hitedaction = false;
    /// The first stretch has hit something: the action camera then hears only Shoot and
    /// OnBulletDestroy.
    bool firsthited = false;
    /// The bullet has ended; no more hit tests.
    bool destroyed = false;
    /// Nothing reads it.
    bool detected = false;
    /// The action camera's preset chosen at creation; may be empty.
    eng::Handle<eng::ActionPreset> actionPreset;
    /// Nothing reads them.
    float runningLength = 0.0f;
    eng::Vec3 pointShoot{0.0f};
    /// Position at creation.
    eng::Vec3 initialPosition{0.0f};
    /// Forward axis × ForceShoot, taken at the first step.
    eng::Vec3 initialVelocity{0.0f};
    /// Forward axis at the first step.
    eng::Vec3 initialDirection{0.0f};
    /// Colliders already counted by the receiver route.
    std::vector<eng::Handle<eng::Collider>> hittedList;
    /// Distance moved since the end of the last physics step, measured each frame, units.
    float runningmMagnitude = 0.0f;
    /// Position at the end of the last physics step.
    eng::Vec3 latestPosition{0.0f};
    /// Hits processed on the receiver route.
    int hitcount = 0;

    /// False when the tag is one of IgnoreTag.
    bool tagCheck(const std::string& tag) const;
    /// True when the tag is one of DestroyerTag.
    bool tagDestroyerCheck(const std::string& tag) const;
    /// False for a collider already counted; otherwise counts it and gives true.
    bool hitedCheck(eng::Collider& collider);
    /// Tests one stretch (the first one when `first`) and handles its hits; true when the
    /// receiver route processed at least one.
    bool RayShoot(bool first);
    /// Per-step look-ahead along the forward axis.
    void RunningDetectTarget();
    /// First look-ahead along the forward axis, every hit on it.
    void FirstDetectTarget();
    /// Ballistic forecast for a bullet under gravity.
    void PredictionTrajectory();
    /// One forecast ray from `lastpos` towards `currentpos` (1 unit); true when it told the
    /// action camera of a receiver.
    bool RayPrediction(const eng::Vec3& lastpos, const eng::Vec3& currentpos);

    eng::GameObject& projectileObject() const override { return gameObject(); }
    int projectileDamage() const override { return Damage; }
    float projectileHitForce() const override { return static_cast<float>(HitForce); }

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;

  private:
    // A hit that the look-ahead may report: it has a collider whose tag passes the filter.
    bool detectable(const eng::RaycastHit& hit) const;
    // The candidate test of a stretch's hit; counts the collider when it passes.
    bool candidate(const eng::RaycastHit& hit);
    // The tag route: Hit() of the enemy whose tag the struck object bears; notes for the
    // screens whether it struck a live enemy and took him down.
    void routeByTag(eng::GameObject& struck);
    static void route(eng::GameObject& struck);
    // The receiver on the struck object, when the action camera may hear of it.
    eng::AS_BulletHiter* reportable(const eng::RaycastHit& hit) const;
    // Receiver route for one candidate; sets `destroyed` when the bullet ends with it.
    void process(const eng::RaycastHit& hit, const eng::Vec3& direction, bool first);
    void drawStretch(const eng::Vec3& start, const eng::Vec3& direction, float length);
    eng::Vec3 flightDirection() const;

    // The part of a stretch's cast that the one before covered, units from its start.
    float overlapWith(const eng::Vec3& end, const eng::Vec3& d, float& length) const;
    // True for a hit in that part on a collider that the stretch before has dealt with.
    bool dealtBefore(const eng::RaycastHit& hit, float overlap) const;

    std::vector<eng::RaycastHit> hits_;
    std::vector<casthit> candidates_;
    // Where the last stretch's cast ended, and the colliders it struck.
    eng::Vec3 stretchEnd_{0.0f};
    std::vector<eng::Handle<eng::Collider>> lastStruck_;
    std::vector<eng::Handle<eng::Collider>> struck_;
    // What the stretch being tested did to enemies, for the level's combat feed.
    bool struckEnemy_ = false;
    bool struckHead_ = false;
    bool killed_ = false;
    // Some stretch of this round has struck an enemy.
    bool roundStruck_ = false;
};
