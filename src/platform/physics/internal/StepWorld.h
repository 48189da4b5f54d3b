#pragma once
// Bullet's dynamics world, with the passes over every object that a step makes cut down to the
// objects the step moves. A level holds thousands of scenery and code-moved objects and a
// handful of bodies: a pass that reads each object each step reads memory that the frame
// needs for other things. The results are Bullet's own to the bit (physics room only).
//
// It relies on what the physics world guarantees: an object is static, kinematic or dynamic
// from the moment it is added until it is removed (a change takes it out and puts it back).

#include <btBulletDynamicsCommon.h>
#include <vector>

namespace eng::physics {

class StepWorld : public btDiscreteDynamicsWorld {
  public:
    StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
              btConstraintSolver* solver, btCollisionConfiguration* config);
    ~StepWorld() override;
    StepWorld(const StepWorld&) = delete;
    StepWorld& operator=(const StepWorld&) = delete;

    /// Every object comes in here, bodies included.
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

  protected:
    /// The bounds of the bodies the step moves; the physics world keeps the others.
    void updateAabbs() override;
    /// The kinematic bodies only, not every object.
    void saveKinematicState(btScalar timeStep) override;

  private:
    class Islands;
    /// Bodies that the step moves, in the order of the world's object list.
    const std::vector<btCollisionObject*>& dynamicObjects();
    /// A static or kinematic object is in no island; Bullet's island pass says so each step.
    static void markIslandless(btCollisionObject& object);

    std::vector<btCollisionObject*> dynamic_;
    // Kinematic bodies: a body without mass counts as static in Bullet, so these are not
    // among its non-static bodies.
    std::vector<btRigidBody*> kinematic_;
};

} // namespace eng::physics
