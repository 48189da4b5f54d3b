#include "PlayerRig.h"

#include "RifleRack.h"
#include "enemies/EnemyRules.h"
#include "enemies/KillShotPreset.h"
#include "hud/BulletTimeView.h"
#include "hud/FiringStance.h"
#include "levelplay/CutSceneManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/kit/ActionCamera.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Camera.h"
#include "weapon/FPSController.h"
#include "weapon/FPSInputController.h"
#include "weapon/GunHanddle.h"
#include "weapon/ZoomLook.h"

namespace content {
namespace {

constexpr const char* kMainCameraTag = "MainCamera";
constexpr float kMoverRadius = 0.35f;
constexpr float kMoverHeight = 1.8f;
constexpr float kWeaponFieldOfView = 50.0f;
constexpr float kFarClip = 1500.0f;

} // namespace

PlayerRig buildPlayerRig(eng::Scene& scene, const eng::Vec3& feet) {
    PlayerRig out;
    eng::GameObject& rig = scene.createObject("Player");
    rig.setTag(rules::kPlayerTag);
    rig.setLayer(eng::kLayerPlayer);
    rig.transform().setPosition(feet);
    out.rig = &rig;

    eng::GameObject& head = rig.createChild("Head");
    head.transform().setLocalPosition({0.0f, kEyeHeight, 0.0f});
    out.head = &head;

    eng::GameObject& viewObject = head.createChild("FPSCamera");
    viewObject.setTag(kMainCameraTag);
    auto& view = viewObject.addComponent<eng::Camera>();
    view.fieldOfView = kViewFieldOfView;
    view.farClip = kFarClip;
    view.cullingMask = eng::kMaskAll & ~eng::layerBit(kLayerFirstPerson);
    viewObject.addComponent<eng::AudioListener>();
    out.view = &view;

    eng::GameObject& weaponObject = head.createChild("GunCamera");
    auto& weaponView = weaponObject.addComponent<eng::Camera>();
    weaponView.fieldOfView = kWeaponFieldOfView;
    weaponView.nearClip = 0.02f;
    weaponView.farClip = 10.0f;
    weaponView.depth = 1.0f;
    weaponView.clearsColor = false;
    weaponView.cullingMask = eng::layerBit(kLayerFirstPerson);
    out.weaponView = &weaponView;

    addRifles(head);

    // The sniper holds his post: the mover keeps him on his platform, but he neither walks
    // nor jumps off it.
    auto& mover = rig.addComponent<eng::CharacterMover>();
    mover.setRadius(kMoverRadius);
    mover.setHeight(kMoverHeight);
    mover.setCenter({0.0f, kMoverHeight * 0.5f, 0.0f});
    auto& motor = rig.addComponent<eng::CharacterMotor>();
    motor.walkSpeed = 0.0f;
    motor.jumpSpeed = 0.0f;

    auto& aim = rig.addComponent<FPSController>();
    aim.FPSmain = &head;
    aim.FPSCamera = &view;
    aim.GunView = &weaponView;
    auto& weapons = rig.addComponent<GunHanddle>();
    weapons.FPScamera = &view;
    out.weapons = &weapons;
    rig.addComponent<FPSInputController>();
    rig.addComponent<ZoomLook>();
    out.intro = &rig.addComponent<CutSceneManager>();
    rig.addComponent<eng::Animator>();
    rig.addComponent<hud::FiringStance>();
    auto& chase = rig.addComponent<hud::BulletTimeView>();
    chase.view = &view;
    chase.weaponView = &weaponView;
    return out;
}

void buildActionCamera(eng::Scene& scene) {
    eng::GameObject& o = scene.createObject("ActionCamera");
    auto& camera = o.addComponent<eng::Camera>();
    camera.fieldOfView = 40.0f;
    camera.farClip = kFarClip;
    camera.cullingMask = eng::kMaskAll & ~eng::layerBit(kLayerFirstPerson);
    camera.setEnabled(false);
    o.addComponent<eng::ActionCamera>();
    // Kill shots and head hits: the first level's kills already show the chase.
    o.createChild("KillShots").addComponent<KillShotPreset>();
}

} // namespace content
