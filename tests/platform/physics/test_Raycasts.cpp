// Ray casts: shapes, masks, all-hits order, and what is out of the world.

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <functional>

namespace {

using eng::Vec3;
using test::PhysicsFixture;

// Bullet's convex ray test stops within about a centimetre of the surface.
constexpr float kTol = 0.012f;

// Compares component by component, so each axis may be off by the tolerance on its own. The
// default is kTol because both hit points and normals come from Bullet's approximate ray test.
void expectVec(const Vec3& actual, const Vec3& expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// One row of the shape table. The add function attaches the collider and returns it, so the test
// can check that the hit names that very component. Origin, point and normal are in world space;
// direction need not have unit length.
struct ShapeCase {
    const char* name;
    std::function<eng::Collider&(eng::GameObject&)> add;
    Vec3 origin;
    Vec3 direction;
    Vec3 point;
    Vec3 normal;
};

class Raycasts : public PhysicsFixture {};

// Each case builds its own object, casts one ray at it and destroys it again, so a shape left over
// from an earlier row can't stand in the way of the next ray.
TEST_F(Raycasts, NearestHitOnEachShape) {
    // Every shape stands on an object at (0, 0, 10); the last two are scaled and turned.
    std::vector<ShapeCase> cases{
        {"box",
         [](eng::GameObject& o) -> eng::Collider& {
             // Only the z size matters to this ray: half of 2 puts the near face at 10 - 1 = 9.
             // The differing y size would show up if axes were mixed.
             auto& c = o.addComponent<eng::BoxCollider>();
             c.setSize({2.0f, 4.0f, 2.0f});
             return c;
         },
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 9},
         {0, 0, -1}},
        {"sphere",
         [](eng::GameObject& o) -> eng::Collider& {
             auto& c = o.addComponent<eng::SphereCollider>();
             c.setRadius(1.5f);
             return c;
         },
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 8.5f},
         {0, 0, -1}},
        {"capsule from above",
         [](eng::GameObject& o) -> eng::Collider& {
             // The height counts the round caps. A height of 3 centred on y = 0 therefore tops out
             // at 1.5, where a height without caps would give 2.
             auto& c = o.addComponent<eng::CapsuleCollider>();
             c.setRadius(0.5f);
             c.setHeight(3.0f);
             return c;
         },
         {0, 10, 10},
         {0, -1, 0},
         {0, 1.5f, 10},
         {0, 1, 0}},
        {"capsule side, centre offset",
         [](eng::GameObject& o) -> eng::Collider& {
             // Radius and height keep their defaults. The centre offset lifts the capsule to y =
             // 2, so a ray at that height meets its side at x = 0.5, the default radius.
             auto& c = o.addComponent<eng::CapsuleCollider>();
             c.setCenter({0, 2, 0});
             return c;
         },
         {5, 2, 10},
         {-1, 0, 0},
         {0.5f, 2, 10},
         {1, 0, 0}},
        {"ground",
         [](eng::GameObject& o) -> eng::Collider& { return o.addComponent<eng::GroundCollider>(); },
         {300, 50, -700},
         {0, -1, 0},
         {300, 0, -700},
         {0, 1, 0}},
        {"scaled box",
         [](eng::GameObject& o) -> eng::Collider& {
             // Scaling z by 4 stretches the default unit box to a half depth of 2, so its near
             // face stands at 10 - 2 = 8.
             o.transform().setLocalScale({1, 1, 4});
             return o.addComponent<eng::BoxCollider>();
         },
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 8},
         {0, 0, -1}},
        {"turned box",
         [](eng::GameObject& o) -> eng::Collider& {
             // The ray runs diagonally through the centre at (0, 0, 10) and meets the turned face
             // squarely, 0.5 short of it. Along each axis that is 0.5 * 0.7071 = 0.3536, which
             // gives x = -0.3536 and z = 10 - 0.3536 = 9.6464.
             o.transform().setRotation(eng::math::euler(0, 45, 0));
             return o.addComponent<eng::BoxCollider>();
         },
         {-3, 0, 7},
         {1, 0, 1},
         {-0.3536f, 0, 9.6464f},
         {-0.7071f, 0, -0.7071f}},
    };
    for (const ShapeCase& k : cases) {
        SCOPED_TRACE(k.name);
        auto& o = engine.createObject(k.name);
        o.transform().setPosition({0, 0, 10});
        eng::Collider& c = k.add(o);
        // No frame runs in this test, so the object's pose is handed to the physics world by hand
        // before the cast.
        physics->syncTransforms();
        // The direction is tripled on purpose. Distance must still come back in world units, not
        // in multiples of the direction: the first box reports 9, not 3.
        auto hit = physics->raycast(k.origin, k.direction * 3.0f, 100.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, &c);
        EXPECT_EQ(hit->transform, &o.transform());
        EXPECT_EQ(hit->rigidbody, nullptr);
        expectVec(hit->point, k.point);
        expectVec(hit->normal, k.normal);
        EXPECT_NEAR(hit->distance, glm::length(k.point - k.origin), kTol);
        engine.destroy(o);
        // Destruction takes effect at the flush; the next case and the final count of static
        // colliders both rely on it.
        engine.flush();
    }
    EXPECT_EQ(physics->staticColliderCount(), 0u);
}

TEST_F(Raycasts, RayStopsAtItsLengthAndRefusesBadInput) {
    // A unit box at z = 10 has its near face at 9.5, so a ray of 9.4 falls short and one of 9.6
    // reaches it.
    box("wall", {0, 0, 10});
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, 9.4f));
    EXPECT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}, 9.6f));
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 0}, 100.0f));
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, 0.0f));
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, -5.0f));
    // NaN compares false with everything, so a plain check for a length of zero or less would let
    // it through. It has to count as a miss like the other bad lengths.
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")));
    EXPECT_TRUE(physics->raycastAll({0, 0, 0}, {0, 0, 0}, 100.0f).empty());
    // No length given: the ray reaches as far as the world casts.
    EXPECT_TRUE(physics->raycast({0, 0, -5000}, {0, 0, 1}));
}

TEST_F(Raycasts, MasksLeaveOutLayers) {
    // One thin wall per layer, nearer walls on the layers the bullet flies through.
    const int layers[] = {eng::kLayerIgnoreRaycast, eng::kLayerEffects,     eng::kLayerTriggers,
                          eng::kLayerPlayer,        eng::kLayerWalkThrough, 5,
                          eng::kLayerDefault};
    float z = 2.0f;
    for (int layer : layers) {
        box("layer " + std::to_string(layer), {0, 0, z}, {4, 4, 0.1f}, layer);
        z += 2.0f;
    }
    // Returns the layers in the order the ray met them, so each comparison below checks the mask
    // and the near-to-far order together.
    auto layersHit = [&](std::uint32_t mask) {
        std::vector<int> out;
        for (const auto& h : physics->raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, mask))
            out.push_back(h.gameObject().layer());
        return out;
    };
    EXPECT_EQ(layersHit(eng::kBulletWalkThroughMask), (std::vector<int>{5, 0}));
    // The same mask written as a signed 32-bit integer. Its complement is 738197524 = 2^29 + 2^27
    // + 2^26 + 2^4 + 2^2, so exactly layers 2, 4, 26, 27 and 29 are left out.
    EXPECT_EQ(layersHit(eng::maskFromInt(-738197525)), (std::vector<int>{5, 0}));
    EXPECT_EQ(layersHit(eng::kDefaultRaycastMask), (std::vector<int>{4, 26, 27, 29, 5, 0}));
    EXPECT_EQ(layersHit(eng::kMaskAll), (std::vector<int>{2, 4, 26, 27, 29, 5, 0}));
    EXPECT_EQ(layersHit(eng::layerBit(27)), (std::vector<int>{27}));
    EXPECT_TRUE(layersHit(0).empty());

    auto nearest = physics->raycast({0, 0, 0}, {0, 0, 1}, 100.0f, eng::kBulletWalkThroughMask);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->gameObject().layer(), 5);
    // The default mask of a nearest-hit cast skips only layer 2.
    nearest = physics->raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->gameObject().layer(), eng::kLayerEffects);
}

// Setting a layer changes the object only; ray casts go by the layer the physics world last took
// over. The first half syncs by hand, the second relies on a frame doing the same.
TEST_F(Raycasts, LayerChangeTakesEffectAtTheNextSync) {
    auto& wall = box("wall", {0, 0, 5});
    wall.gameObject().setLayer(eng::kLayerIgnoreRaycast);
    physics->syncTransforms();
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    wall.gameObject().setLayer(eng::kLayerDefault);
    frames(1);
    EXPECT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
}

TEST_F(Raycasts, AllHitsNearestFirstOncePerCollider) {
    // Created far to near, so that Bullet's own order is not the answer; one body has two
    // colliders (its own and a child's) that the ray meets separately.
    auto& far = box("far", {0, 0, 30});
    auto& bodyObject = engine.createObject("body");
    bodyObject.transform().setPosition({0, 0, 20});
    auto& bodyBox = bodyObject.addComponent<eng::BoxCollider>();
    auto& part = bodyObject.createChild("part");
    part.transform().setLocalPosition({0, 0, -3});
    auto& partBall = part.addComponent<eng::SphereCollider>();
    // Added after both colliders, the body has to take over the one on its own object and the one
    // on the child. The rigidbody checks below cover both.
    auto& body = bodyObject.addComponent<eng::Rigidbody>();
    body.setUseGravity(false);
    auto& nearObject = engine.createObject("near");
    nearObject.transform().setPosition({0, 0, 5});
    auto& near = nearObject.addComponent<eng::CapsuleCollider>();

    auto hits = physics->raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, &near);
    EXPECT_EQ(hits[1].collider, &partBall);
    EXPECT_EQ(hits[2].collider, &bodyBox);
    EXPECT_EQ(hits[3].collider, &far);
    // Each distance is the object's z less a half extent of 0.5. The part sits at 20 - 3 = 17 in
    // the world, so its ball is met at 16.5, ahead of its parent's box at 19.5.
    EXPECT_NEAR(hits[0].distance, 4.5f, kTol);
    EXPECT_NEAR(hits[1].distance, 16.5f, kTol);
    EXPECT_NEAR(hits[2].distance, 19.5f, kTol);
    EXPECT_NEAR(hits[3].distance, 29.5f, kTol);
    EXPECT_EQ(hits[1].rigidbody, &body);
    EXPECT_EQ(hits[1].transform, &part.transform());
    EXPECT_EQ(hits[2].rigidbody, &body);
    EXPECT_EQ(hits[3].rigidbody, nullptr);
    EXPECT_EQ(hits[1].collider->attachedRigidbody(), &body);

    // The reusable form gives the same and keeps its storage.
    std::vector<eng::RaycastHit> out;
    // A length of 25 ends between the body's box at 19.5 and the far box at 29.5, so three of the
    // four hits remain. The return value is the number of hits written.
    EXPECT_EQ(physics->raycastAll({0, 0, 0}, {0, 0, 1}, 25.0f, eng::kMaskAll, out), 3u);
    EXPECT_EQ(out[2].collider, &bodyBox);
}

TEST_F(Raycasts, DisabledCollidersAndInactiveObjectsAreNotStruck) {
    auto& disabled = box("disabled", {0, 0, 5});
    auto& parent = engine.createObject("parent");
    auto& child = box("child", {0, 0, 10});
    child.gameObject().setParent(&parent);
    auto& back = box("back", {0, 0, 15});

    // One collider is switched off itself, the other through its inactive parent. Both must leave
    // the world at once, as no sync or frame comes before the cast.
    disabled.setEnabled(false);
    parent.setActive(false);
    auto hits = physics->raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &back);
    EXPECT_FALSE(disabled.inWorld());
    EXPECT_FALSE(child.inWorld());

    disabled.setEnabled(true);
    parent.setActive(true);
    EXPECT_EQ(physics->raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f).size(), 3u);
    EXPECT_EQ(physics->raycast({0, 0, 0}, {0, 0, 1})->collider, &disabled);

    // A destroyed collider leaves the world with its object.
    engine.destroy(disabled.gameObject());
    engine.flush();
    EXPECT_EQ(physics->raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f).size(), 2u);
}

TEST_F(Raycasts, MovedCollidersAreStruckWhereTheyNowAre) {
    auto& mover = box("mover", {0, 0, 10});
    auto& carrier = engine.createObject("carrier");
    auto& rider = box("rider", {0, 5, 10});
    rider.gameObject().setParent(&carrier);
    frames(1);

    mover.transform().setPosition({20, 0, 10});
    carrier.transform().setPosition({20, 0, 0}); // the rider goes along with its parent
    frames(1);
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
    EXPECT_FALSE(physics->raycast({0, 5, 0}, {0, 0, 1}, 100.0f));
    EXPECT_EQ(physics->raycast({20, 0, 0}, {0, 0, 1}, 100.0f)->collider, &mover);
    EXPECT_EQ(physics->raycast({20, 5, 0}, {0, 0, 1}, 100.0f)->collider, &rider);

    // Growing the parent's scale grows the rider's box.
    carrier.transform().setLocalScale({1, 1, 5});
    physics->syncTransforms();
    auto hit = physics->raycast({20, 5, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 50.0f - 2.5f, kTol);

    // So does moving a box below the scaled parent, with no scale set on the way.
    auto& late = box("late", {40, 0, 10});
    frames(1);
    late.gameObject().setParent(&carrier, false); // local (40, 0, 10): world (60, 0, 50)
    physics->syncTransforms();
    hit = physics->raycast({60, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &late);
    EXPECT_NEAR(hit->distance, 50.0f - 2.5f, kTol);
}

TEST_F(Raycasts, MovesAreInTheWorldAsSoonAsTheirPoseIsWritten) {
    auto& rig = engine.createObject("rig");
    auto& head = box("head", {0, 0, 10});
    auto& other = box("other", {0, 5, 10});
    head.gameObject().setParent(&rig);
    frames(1);
    // As an animator ends its frame: the poses it wrote are in the world without a sync.
    head.transform().setLocalPosition({20, 0, 10});
    engine.posesWritten();
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
    EXPECT_EQ(physics->raycast({20, 0, 0}, {0, 0, 1}, 100.0f)->collider, &head);

    // A collider noted moved, then taken out of the world, hands its slot to another one:
    // only what is still marked moved is synced, and the moved one goes along.
    other.transform().setPosition({40, 5, 10});
    head.transform().setLocalPosition({30, 0, 10});
    engine.destroy(head.gameObject());
    engine.flush();
    engine.posesWritten();
    EXPECT_FALSE(physics->raycast({30, 0, 0}, {0, 0, 1}, 100.0f));
    EXPECT_EQ(physics->raycast({40, 5, 0}, {0, 0, 1}, 100.0f)->collider, &other);
}

TEST_F(Raycasts, EveryLaterMoveAboveAColliderIsSeenAfterItsLastSync) {
    auto& carrier = engine.createObject("carrier");
    auto& arm = carrier.createChild("arm");
    auto& high = box("high", {0, 5, 10});
    auto& low = box("low", {0, 0, 10});
    high.gameObject().setParent(&arm);
    low.gameObject().setParent(&arm);
    auto struck = [&](float x, float y) -> const eng::Collider* {
        physics->syncTransforms();
        auto hit = physics->raycast({x, y, 0}, {0, 0, 1}, 100.0f);
        return hit ? hit->collider : nullptr;
    };
    frames(1);
    carrier.transform().setPosition({20, 0, 0});
    frames(1);
    EXPECT_EQ(struck(20, 5), &high);
    arm.transform().setLocalPosition({10, 0, 0}); // the middle of the chain, between frames
    EXPECT_EQ(struck(30, 5), &high);
    EXPECT_EQ(struck(30, 0), &low);
    carrier.transform().setPosition({40, 0, 0}); // the top again, after a sync
    EXPECT_EQ(struck(50, 0), &low);

    // Out of the world while its parent moves: back in, it is where the parent took it.
    low.gameObject().setActive(false);
    carrier.transform().setPosition({60, 0, 0});
    physics->syncTransforms();
    low.gameObject().setActive(true);
    EXPECT_EQ(struck(70, 0), &low);

    // Taken off the chain, a collider stays put as the chain moves on.
    high.gameObject().setParent(nullptr);
    carrier.transform().setPosition({0, 0, 0});
    EXPECT_EQ(struck(70, 5), &high);
    EXPECT_EQ(struck(10, 0), &low);
    EXPECT_EQ(struck(10, 5), nullptr);
    // Put on it again keeping its local pose, it goes where the chain is.
    high.gameObject().setParent(&arm, false);
    EXPECT_EQ(struck(80, 5), &high);

    // Destroyed after a sync and before the next move: the move still reaches the others.
    auto& doomed = box("doomed", {0, -5, 10});
    doomed.gameObject().setParent(&arm, false);
    EXPECT_EQ(struck(10, -5), &doomed);
    engine.destroy(doomed.gameObject());
    engine.flush();
    carrier.transform().setPosition({20, 0, 0});
    EXPECT_EQ(struck(30, 0), &low);
    EXPECT_EQ(struck(30, -5), nullptr);
}

} // namespace
