// The step world cuts Bullet's passes over every object down to the bodies that move; what a
// step computes must stay Bullet's own to the bit, islands and sleep included, also after
// removals have reordered the world's lists.

#include "platform/physics/internal/StepWorld.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Bullet's own world, but for the bounds pass, which the step world leaves to the physics
// world's sync (its tests cover that): only the bodies that the step moves.
struct PlainWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (btRigidBody* b = m_nonStaticRigidBodies[i]; b->isActive()) updateSingleAabb(b);
    }
};

// One Bullet world with its parts, either Bullet's plain one or the step world.
struct World {
    explicit World(bool cut) {
        if (cut)
            world = std::make_unique<eng::physics::StepWorld>(&dispatcher, &broadphase, &solver,
                                                              &config);
        else
            world = std::make_unique<PlainWorld>(&dispatcher, &broadphase, &solver, &config);
        world->setGravity(btVector3(0, -9.81f, 0));
    }
    ~World() {
        for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
            world->removeCollisionObject(world->getCollisionObjectArray()[i]);
    }
    btRigidBody& body(float mass, const btVector3& at, int flags = 0) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) box.calculateLocalInertia(mass, inertia);
        auto& b = *bodies.emplace_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &box, inertia)));
        b.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        b.setCollisionFlags(b.getCollisionFlags() | flags);
        if (flags & btCollisionObject::CF_KINEMATIC_OBJECT)
            b.setActivationState(DISABLE_DEACTIVATION);
        world->addRigidBody(&b);
        return b;
    }
    btCollisionObject& scenery(const btVector3& at, int flags, btCollisionShape* shape = nullptr) {
        auto& o = *objects.emplace_back(std::make_unique<btCollisionObject>());
        o.setCollisionShape(shape ? shape : &box);
        o.setCollisionFlags(flags);
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world->addCollisionObject(&o);
        return o;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape groundShape{btVector3(50, 1, 50)};
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

// Two stacks (two islands), static and kinematic scenery between them, a kinematic body that
// sweeps into one stack, one box taken out and put back, which reorders the lists, and one made
// kinematic on the way.
void build(World& w) {
    w.scenery(btVector3(0, -1, 0), btCollisionObject::CF_STATIC_OBJECT, &w.groundShape);
    for (int i = 0; i < 4; ++i) {
        w.body(1.0f, btVector3(-3, 0.5f + 1.01f * i, 0));
        w.scenery(btVector3(0, 0.5f + i, 5), btCollisionObject::CF_STATIC_OBJECT);
        w.body(2.0f, btVector3(3, 0.5f + 1.01f * i, 0.1f * i));
        w.scenery(btVector3(i, 0.5f, -5), btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    w.body(0.0f, btVector3(8, 0.5f, 0), btCollisionObject::CF_KINEMATIC_OBJECT);
}

// The twelve numbers of a pose, bit for bit (the vectors' fourth lane is padding).
bool samePose(const btTransform& a, const btTransform& b) {
    auto same = [](const btVector3& x, const btVector3& y) {
        return std::memcmp(x.m_floats, y.m_floats, 3 * sizeof(btScalar)) == 0;
    };
    for (int r = 0; r < 3; ++r)
        if (!same(a.getBasis()[r], b.getBasis()[r])) return false;
    return same(a.getOrigin(), b.getOrigin());
}

void step(World& w, int frame) {
    btRigidBody& pusher = *w.bodies.back();
    btTransform t = pusher.getWorldTransform();
    t.setOrigin(t.getOrigin() - btVector3(0.05f, 0, 0));
    if (frame < 110) pusher.setWorldTransform(t);
    if (frame == 30) w.world->removeRigidBody(w.bodies[1].get());
    if (frame == 31) w.world->addRigidBody(w.bodies[1].get());
    if (frame == 40) {
        // A body made kinematic goes out and comes back, as the physics world does it.
        btRigidBody& held = *w.bodies[6];
        w.world->removeRigidBody(&held);
        held.setCollisionFlags(held.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        held.setMassProps(0.0f, btVector3(0, 0, 0));
        held.setActivationState(DISABLE_DEACTIVATION);
        w.world->addRigidBody(&held);
    }
    w.world->stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
}

} // namespace

TEST(StepWorld, StepsAsBulletDoesToTheBitWithIslandsSleepAndReorderedLists) {
    World plain(false);
    World cut(true);
    build(plain);
    build(cut);
    bool slept = false;
    for (int frame = 0; frame < 600; ++frame) {
        step(plain, frame);
        step(cut, frame);
        for (std::size_t i = 0; i < plain.bodies.size(); ++i) {
            const btRigidBody& a = *plain.bodies[i];
            const btRigidBody& b = *cut.bodies[i];
            ASSERT_TRUE(samePose(a.getWorldTransform(), b.getWorldTransform()))
                << "body " << i << " at frame " << frame;
            ASSERT_EQ(a.getActivationState(), b.getActivationState())
                << "body " << i << " at frame " << frame;
            slept = slept || a.getActivationState() == ISLAND_SLEEPING;
        }
    }
    EXPECT_TRUE(slept) << "the scene should reach sleep, so that the test covers it";
}
