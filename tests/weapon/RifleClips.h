#pragma once
// The four poses of a rifle's clip player, for fixtures whose rifles run their cycle.

#include "WeaponFixture.h"
#include "platform/animation/ClipPlayer.h"

namespace weapontest {

/// Clip lengths in seconds: the bolt and reload clips hold their last frame.
inline constexpr float kBoltSeconds = 1.0f;
inline constexpr float kReloadSeconds = 2.0f;

/// A clip of `length` seconds that moves the rifle's bolt handle.
inline eng::Timeline poseClip(float length, eng::WrapMode wrap) {
    eng::Timeline t;
    t.length = length;
    t.wrap = wrap;
    t.position("Bolt", {{0.0f, eng::Vec3(0.0f)}, {length, eng::Vec3(0.0f, 0.0f, -0.05f)}});
    return t;
}

/// Gives a rifle's object a clip player with Idle, Shoot, Bolt and Reload.
inline void addPoseClips(eng::GameObject& rifle) {
    auto& clips = rifle.addComponent<eng::ClipPlayer>();
    clips.addClip("Idle", poseClip(1.0f, eng::WrapMode::Loop));
    clips.addClip("Shoot", poseClip(0.2f, eng::WrapMode::Once));
    clips.addClip("Bolt", poseClip(kBoltSeconds, eng::WrapMode::Hold));
    clips.addClip("Reload", poseClip(kReloadSeconds, eng::WrapMode::Hold));
    clips.setDefaultClip("Idle");
}

/// The weapon fixture with rifles that carry their poses.
class RifleFixture : public WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        dressRifle = addPoseClips;
    }
};

} // namespace weapontest
