/*
 * Computes the step times of a level's intro and builds a single-state controller from them.
 * introController samples the glide into position and rotation keys that end at the arrival time,
 * then places named events for the steps that follow.
 */
#include "IntroTimeline.h"

#include "platform/animation/ControllerBuilder.h"

#include <string>
#include <utility>
#include <vector>

namespace content::levels {
namespace {

// Keys of the glide: eased in and out, with a little lift in the middle so the rig arcs down.
constexpr int kGlideKeys = 10;
// Height of the lift at mid-glide: at t = 0.5, 4 * 0.5 * 0.5 * 6 gives the full 6, and at both
// ends it is 0.
constexpr float kArcLift = 6.0f;

// Expects t from 0 to 1 and has no slope at either end; ease(0.25) is about 0.16.
float ease(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

// The steps up to enableTrucks count from the arrival, the rest back from the end. For 7 seconds,
// arrive is 3.36, enableTrucks 4.36 and reAdjustZoom 5.8. Below about 4.3 seconds the two groups
// overlap and the order breaks.
IntroSteps introSteps(float seconds) {
    IntroSteps s;
    s.arrive = seconds * 0.48f;
    s.showEffect = s.arrive + 0.2f;
    s.enableNoise = s.showEffect + 0.1f;
    s.doAdjustZoom = s.showEffect + 0.5f;
    s.enableTrucks = s.doAdjustZoom + 0.3f;
    s.reAdjustZoom = seconds - 1.2f;
    s.disableNoise = seconds - 0.9f;
    s.hideEffect = seconds - 0.5f;
    s.disableAnimator = seconds - 0.4f;
    return s;
}

std::shared_ptr<const eng::AnimatorController> introController(const IntroPlan& plan,
                                                               const eng::Vec3& firing,
                                                               const eng::Quat& aim, bool trucks,
                                                               float eyeHeight) {
    const IntroSteps s = introSteps(plan.seconds);
    const eng::Vec3 eye = plan.overview + eng::Vec3(0.0f, eyeHeight, 0.0f);
    // The head keeps the marker's turn throughout; the rig's own turn makes up the rest.
    const eng::Quat start =
        eng::math::lookRotation(plan.lookAt - eye, eng::kVecUp) * glm::inverse(aim);

    std::vector<eng::Keyframe<eng::Vec3>> path;
    std::vector<eng::Keyframe<eng::Quat>> turn;
    for (int k = 0; k <= kGlideKeys; ++k) {
        const float t = static_cast<float>(k) / kGlideKeys;
        const float e = ease(t);
        const float lift = 4.0f * t * (1.0f - t) * kArcLift;
        path.push_back({t * s.arrive,
                        eng::math::lerp(plan.overview, firing, e) + eng::Vec3(0.0f, lift, 0.0f)});
        turn.push_back({t * s.arrive, eng::math::slerp(start, eng::kQuatIdentity, e)});
    }

    eng::Timeline t;
    t.length = plan.seconds;
    t.wrap = eng::WrapMode::Hold;
    t.position("", std::move(path));
    t.rotation("", std::move(turn));
    t.event(s.showEffect, "ShowEffect");
    t.event(s.enableNoise, "EnableNoise");
    t.event(s.doAdjustZoom, "DoAdjustZoom");
    // Levels without trucks leave this event out altogether; the other steps keep their times.
    if (trucks) t.event(s.enableTrucks, "EnableTrucksMovement");
    t.event(s.reAdjustZoom, "ReAdjustZoom");
    t.event(s.disableNoise, "DisableNoise");
    t.event(s.hideEffect, "HideEffect");
    t.event(s.disableAnimator, "DisableAnimator");

    eng::ControllerBuilder b("Intro");
    b.state("Intro", std::move(t));
    return b.build();
}

} // namespace content::levels
