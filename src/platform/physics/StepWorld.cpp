#include "internal/StepWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <algorithm>
#include <new>

namespace eng::physics {

namespace {
// What Bullet's island pass gives an object that is in no island.
constexpr int kNoIsland = -1;
constexpr int kNoCompanion = -2;
} // namespace

// Bullet's island pass, over the objects that the step moves. Static and kinematic objects
// carry "no island" from the moment they are added (markIslandless) and nothing else writes
// those fields, so writing them again each step, as Bullet's own pass does, changes nothing.
class StepWorld::Islands : public btSimulationIslandManager {
  public:
    explicit Islands(StepWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* o : world_.dynamicObjects()) {
            o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(btScalar(1));
        }
        initUnionFind(index);
        findUnions(dispatcher, colWorld);
    }

    // The same bodies in the same order: the list the update made, nothing added in between.
    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* o : world_.dynamic_) {
            o->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        }
    }

  private:
    StepWorld& world_;
};

StepWorld::StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                     btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    setForceUpdateAllAabbs(false);
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(Islands), 16)) Islands(*this);
}

StepWorld::~StepWorld() = default; // the base frees the island manager through its vtable

void StepWorld::markIslandless(btCollisionObject& object) {
    if (!object.isStaticOrKinematicObject()) return;
    object.setIslandTag(kNoIsland);
    object.setCompanionId(kNoCompanion);
}

void StepWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    markIslandless(*object);
    if (btRigidBody* b = btRigidBody::upcast(object); b && b->isKinematicObject())
        kinematic_.push_back(b);
}

void StepWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    std::erase(kinematic_, body);
}

void StepWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (btRigidBody* b = m_nonStaticRigidBodies[i]; b->isActive()) updateSingleAabb(b);
}

void StepWorld::saveKinematicState(btScalar timeStep) {
    for (btRigidBody* b : kinematic_)
        if (b->getActivationState() != ISLAND_SLEEPING) b->saveKinematicState(timeStep);
}

const std::vector<btCollisionObject*>& StepWorld::dynamicObjects() {
    dynamic_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (btRigidBody* b = m_nonStaticRigidBodies[i]; !b->isStaticOrKinematicObject())
            dynamic_.push_back(b);
    // Removals reorder both lists, each its own way; islands follow the object list.
    std::sort(dynamic_.begin(), dynamic_.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
              });
    return dynamic_;
}

} // namespace eng::physics
