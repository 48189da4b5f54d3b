#include "LevelEnemies.h"

#include "ParatrooperGun.h"
#include "content/assets/SoldierAnimation.h"
#include "content/assets/SoldierModel.h"
#include "content/assets/SoldierRig.h"
#include "content/assets/Sounds.h"
#include "content/assets/VehicleModels.h"
#include "content/effects/MuzzleBurst.h"
#include "content/templates/ShotTemplates.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyRules.h"
#include "enemies/Enemy_static.h"
#include "enemies/FanRotation.h"
#include "enemies/Move_Heli.h"
#include "enemies/Movement_11.h"
#include "enemies/Paratroper_Rotation.h"
#include "enemies/TyreRotation.h"
#include "enemies/WayPoints.h"
#include "enemies/movement.h"
#include "levelplay/Palette.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/kit/Hit_Body.h"
#include "platform/kit/Hit_Head.h"
#include "platform/kit/Status.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/MeshRenderer.h"

#include <map>
#include <memory>

namespace content::levels {
namespace {

// More hit points than any run can take off: the soldier's own component decides his death.
constexpr int kDamageSink = 1000000;
constexpr int kSoldierHealth = 50;
constexpr int kTruckHealth = 60;
constexpr float kTruckSpeedUpBase = 2.5f;
constexpr float kTyreSpeed = 360.0f;
constexpr float kRotorSpeed = 900.0f;
// Truck collider: chassis and bed; the cab's roof and the riders stand above it.
constexpr eng::Vec3 kTruckBoxSize{2.4f, 1.4f, 6.3f};
constexpr eng::Vec3 kTruckBoxCenter{0.0f, 1.0f, 0.1f};
// Paratrooper collider, round his body.
constexpr eng::Vec3 kTrooperBoxSize{0.7f, 1.8f, 0.55f};

float yawTowards(const eng::Vec3& from, const eng::Vec3& to) {
    const eng::Vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

eng::GameObject& point(eng::GameObject& parent, const std::string& name, const eng::Vec3& at) {
    eng::GameObject& p = parent.createChild(name);
    p.transform().setLocalPosition(at);
    return p;
}

// Flash and smoke each time his shot shows the muzzle flash, so the shooter can be found.
void addMuzzleBurst(const SoldierParts& parts) {
    if (parts.muzzleFlash) parts.muzzleFlash->addComponent<MuzzleBurst>();
}

// Body receiver on the soldier, head collider and receiver on his head, and the damage holder.
void addReceivers(eng::GameObject& soldier, const SoldierParts& parts) {
    const Sounds& sounds = Sounds::get();
    auto& body = soldier.addComponent<eng::Hit_Body>();
    body.RootObject = &soldier;
    body.ParticleHit = templates::bodyImpact();
    body.Sounds.assign(sounds.bodyHits.begin(), sounds.bodyHits.end());
    body.DecayFX = templates::bodyMist();
    if (parts.head) {
        // On the head itself, centred by offset: an object of its own would be one more for
        // every move of the head to tell and for every frame of a crowd to read.
        eng::GameObject& head = *parts.head;
        auto& sphere = head.addComponent<eng::SphereCollider>();
        sphere.setRadius(SoldierShape::kHeadRadius);
        sphere.setCenter(SoldierShape::kHeadCenter - soldierrig::kWaist - soldierrig::kNeck);
        auto& hit = head.addComponent<eng::Hit_Head>();
        hit.RootObject = &soldier;
        hit.ParticleHit = templates::bodyImpact();
        hit.Sounds = body.Sounds;
        hit.DecayFX = body.DecayFX;
    }
    soldier.addComponent<eng::Status>().HP = kDamageSink;
}

// A soldier's figure, animator and receivers; the collider that moves him is the caller's.
SoldierParts soldierBody(eng::GameObject& o, const char* tag) {
    o.setTag(tag);
    const SoldierParts parts = models::soldier(o);
    addMuzzleBurst(parts);
    // Neighbours stand about in different ways: the idle follows the soldier's name.
    unsigned h = 0;
    for (char c : o.name())
        h = h * 31u + static_cast<unsigned char>(c);
    o.addComponent<eng::Animator>(soldierController(static_cast<int>(h % 7u)));
    addReceivers(o, parts);
    return parts;
}

void addMover(eng::GameObject& o) {
    auto& mover = o.addComponent<eng::CharacterMover>();
    mover.setRadius(SoldierShape::kBodyRadius);
    mover.setHeight(SoldierShape::kHeight);
    mover.setCenter({0.0f, SoldierShape::kHeight * 0.5f, 0.0f});
}

// The truck's own states: driving, the driver firing from the cab, and dead with smoke rising.
std::shared_ptr<const eng::AnimatorController> truckController() {
    static const auto controller = [] {
        const std::string flash = "Driver/" + std::string(SoldierPaths::kMuzzleFlash);
        eng::Timeline drive;
        eng::Timeline firing;
        firing.length = SoldierFiring::kLoopSeconds;
        firing.wrap = eng::WrapMode::Loop;
        firing.active(flash, {{0.0f, false},
                              {SoldierFiring::kShotAt, true},
                              {SoldierFiring::kShotAt + SoldierFiring::kFlashSeconds, false}});
        firing.event(SoldierFiring::kShotAt, SoldierFiring::kFireEvent);
        eng::Timeline dead;
        dead.length = 1.0f;
        dead.active("Smoke", {{0.0f, true}});
        dead.active(flash, {{0.0f, false}});
        dead.eulerRotation("Driver/" + std::string(SoldierPaths::kTorso),
                           {{0.0f, eng::Vec3(0.0f)}, {0.6f, eng::Vec3(35.0f, 0.0f, 10.0f)}});
        eng::ControllerBuilder b("Truck");
        b.intParameter(rules::kEnemyState);
        b.state("Drive", std::move(drive));
        b.state("Firing", std::move(firing));
        b.state("Dead", std::move(dead));
        b.anyState("Dead").when(
            eng::AnimatorCondition::intEquals(rules::kEnemyState, rules::kStateDead));
        b.transition("Drive", "Firing")
            .when(eng::AnimatorCondition::intEquals(rules::kEnemyState, rules::kStateShooting));
        return b.build();
    }();
    return controller;
}

void addSmoke(eng::GameObject& truck) {
    eng::GameObject& smoke = truck.createChild("Smoke");
    smoke.transform().setLocalPosition({0.0f, 2.6f, 2.6f});
    const eng::Vec4 colors[] = {eng::colorFromHex(0x2b2d2f, 0.8f),
                                eng::colorFromHex(0x45484b, 0.6f),
                                eng::colorFromHex(0x5a5a58, 0.45f)};
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& puff = smoke.createChild("Puff" + std::to_string(i));
        puff.transform().setLocalPosition(
            {0.2f * static_cast<float>(i), 0.9f * static_cast<float>(i), 0.0f});
        puff.transform().setLocalScale(eng::Vec3(0.9f + 0.5f * static_cast<float>(i)));
        puff.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Sphere, colors[i]).lit = false;
    }
    smoke.setActive(false);
}

const eng::Template& walkerTemplate(float speed) {
    static std::map<float, eng::Template> made;
    eng::Template& t = made[speed];
    if (!t)
        t = eng::Template("Walker", [speed](eng::GameObject& o) {
            soldierBody(o, movement::kTag);
            addMover(o);
            auto& walker = o.addComponent<movement>();
            walker.speed = speed;
            walker.isMoving = true;
            walker.enemyhealth = kSoldierHealth;
        });
    return t;
}

const eng::Template& paratrooperTemplate() {
    static const eng::Template t("Paratrooper", [](eng::GameObject& o) {
        soldierBody(o, Paratroper_Rotation::kTag);
        auto& box = o.addComponent<eng::BoxCollider>();
        box.setSize(kTrooperBoxSize);
        box.setCenter({0.0f, SoldierShape::kHeight * 0.5f, 0.0f});
        auto& trooper = o.addComponent<Paratroper_Rotation>();
        trooper.enemyhealth = kSoldierHealth;
        trooper.Parachut = &models::parachute(o);
        o.addComponent<ParatrooperGun>();
    });
    return t;
}

} // namespace

eng::GameObject& addSentry(LevelBuild& level, const std::string& name, const eng::Vec3& at,
                           float yawDeg) {
    eng::GameObject& o = level.root->createChild(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({0.0f, yawDeg, 0.0f});
    soldierBody(o, Enemy_static::kTag);
    addMover(o);
    auto& sentry = o.addComponent<Enemy_static>();
    sentry.isIdle = true;
    sentry.enemyHealth = kSoldierHealth;
    ++level.enemyCount;
    return o;
}

eng::GameObject& addPatrol(LevelBuild& level, const std::string& name, const Circuit& circuit,
                           float speed) {
    eng::GameObject& o = level.root->createChild(name);
    o.transform().setLocalPosition(circuit[3]);
    o.transform().setLocalEulerAngles({0.0f, yawTowards(circuit[3], circuit[0]), 0.0f});
    soldierBody(o, Movement_11::kTag);
    addMover(o);
    auto& walker = o.addComponent<Movement_11>();
    const char* names[] = {"A", "B", "C", "D"};
    eng::Handle<eng::GameObject>* points[] = {&walker.pointa, &walker.pointb, &walker.pointc,
                                              &walker.pointd};
    for (int i = 0; i < 4; ++i)
        *points[i] =
            &point(*level.root, name + "Point" + names[i], circuit[static_cast<std::size_t>(i)]);
    walker.enemyHealth = kSoldierHealth;
    walker.speed = speed;
    walker.isWalking = true;
    walker.isDriving = true;
    ++level.enemyCount;
    return o;
}

eng::GameObject& addTruck(LevelBuild& level, const std::string& name, const TruckPlan& plan) {
    eng::GameObject& o = level.root->createChild(name);
    o.setTag(Movement_11::kTag);
    o.transform().setLocalPosition(plan.start);
    o.transform().setLocalEulerAngles({0.0f, yawTowards(plan.start, plan.circuit[0]), 0.0f});
    const TruckParts parts = models::truck(o);
    if (parts.wheelTurner) {
        auto& tyres = parts.wheelTurner->addComponent<TyreRotation>();
        tyres.Rotational_Speed = kTyreSpeed;
        tyres.FL = parts.wheels[0];
        tyres.RL = parts.wheels[1];
        tyres.RL1 = parts.wheels[2];
        tyres.RR = parts.wheels[3];
        tyres.RR1 = parts.wheels[4];
    }
    eng::GameObject& driver = o.createChild("Driver");
    driver.transform().setLocalPosition(TruckShape::kDriverSeat);
    addMuzzleBurst(models::soldier(driver));
    addSmoke(o);
    for (int i = 0; i < plan.riders && i < static_cast<int>(TruckShape::kRiderSpots.size()); ++i) {
        eng::GameObject& rider = o.createChild(name + "Rider" + std::to_string(i + 1));
        rider.transform().setLocalPosition(TruckShape::kRiderSpots[static_cast<std::size_t>(i)]);
        rider.transform().setLocalEulerAngles({0.0f, i % 2 == 0 ? -70.0f : 70.0f, 0.0f});
        soldierBody(rider, Enemy_static::kTag);
        addMover(rider);
        auto& sentry = rider.addComponent<Enemy_static>();
        sentry.intruck = true;
        sentry.isIdle = true;
        sentry.enemyHealth = kSoldierHealth;
        ++level.enemyCount;
    }

    auto& box = o.addComponent<eng::BoxCollider>();
    box.setSize(kTruckBoxSize);
    box.setCenter(kTruckBoxCenter);
    o.addComponent<eng::Animator>(truckController());
    auto& engineSound = o.addComponent<eng::AudioSource>();
    engineSound.setClip(Sounds::get().truckLoop);
    engineSound.setLoop(true);
    engineSound.setSpatial(true);
    engineSound.setMinDistance(12.0f);
    auto& unit = o.addComponent<Movement_11>();
    const char* names[] = {"A", "B", "C", "D"};
    eng::Handle<eng::GameObject>* points[] = {&unit.pointa, &unit.pointb, &unit.pointc,
                                              &unit.pointd};
    for (int i = 0; i < 4; ++i)
        *points[i] = &point(*level.root, name + "Point" + names[i],
                            plan.circuit[static_cast<std::size_t>(i)]);
    unit.enemyHealth = kTruckHealth;
    unit.speed = plan.speed;
    unit.CurrentSpeed = kTruckSpeedUpBase;
    unit.isDriving = true;
    unit.StopTruck = plan.stopAtEnd;
    unit.setEnabled(false); // the intro starts it
    level.trucks.emplace_back(&o);
    ++level.enemyCount;
    return o;
}

void addWalkers(LevelBuild& level, const WalkerPlan& plan) {
    eng::GameObject& holder = level.root->createChild("Waypoints");
    holder.setTag(WayPoints::kHolderTag);
    auto& paths = holder.addComponent<WayPoints>();
    for (std::size_t i = 0; i < plan.path1.size(); ++i) {
        paths.waypoints.emplace_back(&point(holder, "Path1_" + std::to_string(i), plan.path1[i]));
        paths.waypoints2.emplace_back(&point(holder, "Path2_" + std::to_string(i), plan.path2[i]));
    }
    eng::GameObject& spawner = level.root->createChild("EnemyManager");
    spawner.transform().setLocalPosition(plan.spawn);
    spawner.transform().setLocalEulerAngles({0.0f, yawTowards(plan.spawn, plan.path1[0]), 0.0f});
    auto& waves = spawner.addComponent<EnemyManager>();
    waves.cube = walkerTemplate(plan.speed);
    waves.scence2 = !plan.waves;
    if (!plan.waves) {
        waves.objectsToGenerate = plan.count;
        level.enemyCount += plan.count;
    }
}

eng::GameObject& addHelicopter(LevelBuild& level, const HelicopterPlan& plan) {
    eng::GameObject& o = level.root->createChild("Helicopter");
    o.transform().setLocalPosition(plan.entry);
    o.transform().setLocalEulerAngles({0.0f, yawTowards(plan.entry, plan.route[0]), 0.0f});
    const HelicopterParts parts = models::helicopter(o);
    if (parts.rotor) {
        auto& fan = parts.rotor->addComponent<FanRotation>();
        fan.Rotational_Speed = kRotorSpeed;
        fan.Small_Fan = parts.tailRotor;
    }
    auto& rotorSound = o.addComponent<eng::AudioSource>();
    rotorSound.setClip(Sounds::get().rotorLoop);
    rotorSound.setLoop(true);
    rotorSound.setSpatial(true);
    rotorSound.setMinDistance(25.0f);
    auto& heli = o.addComponent<Move_Heli>();
    heli.Paratrooper = paratrooperTemplate();
    heli.speed = plan.speed;
    const char* names[] = {"A", "B", "C", "D"};
    eng::Handle<eng::GameObject>* points[] = {&heli.pointa, &heli.pointb, &heli.pointc,
                                              &heli.pointd};
    for (int i = 0; i < 4; ++i)
        *points[i] = &point(*level.root, std::string("HeliPoint") + names[i],
                            plan.route[static_cast<std::size_t>(i)]);
    for (std::size_t i = 0; i < plan.landings.size(); ++i)
        heli.trooperpoints.emplace_back(
            &point(*level.root, "Landing" + std::to_string(i), plan.landings[i]));
    level.enemyCount += kParatroopersPerHelicopter;
    return o;
}

} // namespace content::levels
