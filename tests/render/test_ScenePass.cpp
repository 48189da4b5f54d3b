// The 3D part of a frame: what each camera sees, in which colours, and how it is batched.

#include "RenderFixture.h"
#include "platform/scene/Color.h"
#include "platform/scene/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace rtest;
using eng::PrimitiveShape;
using eng::Vec3;

namespace {

class ScenePassTest : public RenderFixture {};

TEST_F(ScenePassTest, BoxWhereTheCameraLooksOverASkyGradient) {
    camera();
    plainLight();
    shape(PrimitiveShape::Box, {0.0f, 0.0f, 6.0f}, eng::colorFromHex(0xc02020));
    draw();

    Px box = center();
    EXPECT_GT(box.r, 120) << box;
    EXPECT_LT(box.g, 60) << box;
    EXPECT_LT(box.b, 60) << box;

    // Default sky: pale blue overhead, warm haze at the horizon (the camera looks level, so
    // the top row is well above the horizon and the middle row on it).
    Px top = at(4, 2), horizon = at(4, kHeight / 2);
    EXPECT_GT(top.b, top.r) << top;
    EXPECT_GT(horizon.r, horizon.b) << horizon;
    EXPECT_FALSE(near(top, horizon.r, horizon.g, horizon.b, 10));
}

TEST_F(ScenePassTest, PicturesAreNotMirrored) {
    eng::Camera& cam = camera();
    cam.gameObject().transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    plainLight();
    // Up and to the camera's right: must appear where worldToScreenPoint says.
    Vec3 world = cam.transform().position() + cam.transform().rotation() * Vec3(1.5f, 0.8f, 8.0f);
    shape(PrimitiveShape::Sphere, world, eng::colorFromHex(0x20c020), Vec3(0.8f)).lit = false;
    draw();
    Vec3 screen = cam.worldToScreenPoint(world);
    ASSERT_GT(screen.x, kWidth / 2.0f);
    Px p = at(static_cast<int>(screen.x), static_cast<int>(screen.y));
    EXPECT_TRUE(near(p, 0x20, 0xc0, 0x20)) << p;
}

TEST_F(ScenePassTest, UnlitColoursAndFogArriveExactly) {
    camera();
    auto& env = plainLight();
    env.fogEnabled = true;
    env.fogStart = 20.0f;
    env.fogEnd = 40.0f;
    env.fogColor = eng::colorFromHex(0x4080c0);
    struct Case {
        float distance;
        std::uint32_t expected;
    };
    const Case cases[] = {{5.0f, 0xd8c39a}, {60.0f, 0x4080c0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        auto& r = shape(PrimitiveShape::Box, {0.0f, 0.0f, c.distance}, eng::colorFromHex(0xd8c39a),
                        Vec3(c.distance * 0.3f));
        r.lit = false;
        draw();
        eng::Vec4 e = eng::colorFromHex(c.expected);
        EXPECT_TRUE(near(center(), static_cast<int>(e.x * 255.0f + 0.5f),
                         static_cast<int>(e.y * 255.0f + 0.5f),
                         static_cast<int>(e.z * 255.0f + 0.5f), 3))
            << center();
        engine.destroy(r.gameObject());
        engine.frame(0.0f);
    }
}

TEST_F(ScenePassTest, SunlitFacesAreBrighterThanShadedOnes) {
    camera({0.0f, 0.0f, 0.0f});
    auto& env = plainLight();
    env.sunDirection = {-1.0f, 0.0f, 0.0f}; // light travels towards -x: lights faces facing +x
    // A box turned 45 degrees shows a +x-ish face on the right, a -x-ish one on the left.
    auto& r = shape(PrimitiveShape::Box, {0.0f, 0.0f, 5.0f}, eng::colorFromHex(0xb9b4aa), Vec3(2));
    r.transform().setEulerAngles({0.0f, 45.0f, 0.0f});
    draw();
    Px left = at(kWidth / 2 - 12, kHeight / 2), right = at(kWidth / 2 + 12, kHeight / 2);
    EXPECT_GT(right.r + right.g + right.b, left.r + left.g + left.b + 60) << left << right;
    // Shade is cool: blue leads in the ambient-lit face.
    EXPECT_GE(left.b, left.r) << left;
}

TEST_F(ScenePassTest, OneSidedFacesShowOnlyTheirFrontEvenWhenMirrored) {
    camera();
    plainLight();
    struct Case {
        float pitch;
        Vec3 scale;
        bool seen;
    };
    // The plane faces +y; pitched -90 degrees it faces the camera, +90 away from it.
    const Case cases[] = {
        {-90.0f, {4, 1, 4}, true}, {90.0f, {4, 1, 4}, false}, {-90.0f, {-4, 1, 4}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << " " << c.scale.x);
        auto& r =
            shape(PrimitiveShape::Plane, {0.0f, 0.0f, 5.0f}, eng::colorFromHex(0x202020), c.scale);
        r.transform().setEulerAngles({c.pitch, 0.0f, 0.0f});
        draw();
        Px p = center();
        EXPECT_EQ(p.r + p.g + p.b < 200, c.seen) << p;
        engine.destroy(r.gameObject());
        engine.frame(0.0f);
    }
}

TEST_F(ScenePassTest, HigherCameraDrawsItsLayerOnTopWithItsOwnDepth) {
    constexpr int kWeaponLayer = 8;
    eng::Camera& world = camera();
    world.cullingMask = ~(1u << kWeaponLayer);
    eng::Camera& weapon = camera({0.0f, 0.0f, 0.0f}, 1.0f);
    weapon.cullingMask = 1u << kWeaponLayer;
    weapon.clearsColor = false;
    plainLight();
    shape(PrimitiveShape::Box, {0.0f, 0.0f, 5.0f}, eng::colorFromHex(0xc02020), Vec3(2.0f)).lit =
        false;
    // Farther than the red box: only a depth buffer of its own lets it show.
    shape(PrimitiveShape::Box, {0.0f, 0.0f, 9.0f}, eng::colorFromHex(0x20c020), Vec3(1.0f),
          kWeaponLayer)
        .lit = false;

    draw();
    EXPECT_TRUE(near(center(), 0x20, 0xc0, 0x20)) << center();
    // Outside the small green box the world camera's red box still shows: no sky clear.
    EXPECT_TRUE(near(at(kWidth / 2 + 20, kHeight / 2), 0xc0, 0x20, 0x20))
        << at(kWidth / 2 + 20, kHeight / 2);

    weapon.setEnabled(false); // the aim hides the weapon camera while scoped
    draw();
    EXPECT_TRUE(near(center(), 0xc0, 0x20, 0x20)) << center();

    // A bullet-time camera above both paints its own sky: the two below are not drawn.
    weapon.setEnabled(true);
    eng::Camera& action = camera({0.0f, 0.0f, 20.0f}, 100.0f);
    action.gameObject().transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    action.cullingMask = 1u << kWeaponLayer;
    draw();
    EXPECT_EQ(renderer().camerasDrawn(), std::vector<const eng::Camera*>{&action});
    EXPECT_TRUE(near(center(), 0x20, 0xc0, 0x20)) << center();
    EXPECT_FALSE(near(at(kWidth / 2 + 20, kHeight / 2), 0xc0, 0x20, 0x20));
}

// A view through an eyepiece: sky and meshes inside the disc, black outside it, for the camera
// that asks and the ones drawn above it.
TEST_F(ScenePassTest, ViewDiscDrawsOnlyTheDiscAndLeavesTheRestBlack) {
    constexpr int kWeaponLayer = 8;
    eng::Camera& world = camera();
    world.cullingMask = ~(1u << kWeaponLayer);
    world.viewDiscRadius = 0.25f;
    eng::Camera& weapon = camera({0.0f, 0.0f, 0.0f}, 1.0f);
    weapon.cullingMask = 1u << kWeaponLayer;
    weapon.clearsColor = false;
    plainLight();
    // A wall filling the view, and a near box of the higher camera over all of it.
    shape(PrimitiveShape::Box, {0.0f, 0.0f, 5.0f}, eng::colorFromHex(0xc02020),
          Vec3(40.0f, 40.0f, 1.0f))
        .lit = false;
    shape(PrimitiveShape::Box, {0.0f, 0.0f, 2.0f}, eng::colorFromHex(0x20c020),
          Vec3(3.0f, 0.2f, 0.1f), kWeaponLayer)
        .lit = false;
    draw();
    const int r = kHeight / 4;
    EXPECT_TRUE(near(at(kWidth / 2, kHeight / 2 - r + 4), 0xc0, 0x20, 0x20)) << "inside the disc";
    EXPECT_TRUE(near(center(), 0x20, 0xc0, 0x20)) << center();
    struct Probe {
        int x, y;
        const char* where;
    };
    const Probe outside[] = {{kWidth / 2, kHeight / 2 - r - 4, "above the disc"},
                             {kWidth / 2 + r / 2 + r / 3, kHeight / 2 - r / 2 - r / 3,
                              "in the disc's square, beyond its edge"},
                             {kWidth / 2 + r + 6, kHeight / 2, "the higher camera's box, beyond"},
                             {2, 2, "the corner of the screen"}};
    for (const Probe& p : outside) {
        SCOPED_TRACE(p.where);
        EXPECT_TRUE(near(at(p.x, p.y), 0, 0, 0)) << at(p.x, p.y);
    }

    world.viewDiscRadius = 0.0f;
    draw();
    EXPECT_TRUE(near(at(2, 2), 0xc0, 0x20, 0x20)) << "the whole view again";
}

TEST_F(ScenePassTest, ShapesOfOneMeshDrawInOneCallAndUnseenOnesAreCulled) {
    camera();
    plainLight();
    for (int i = 0; i < 200; ++i)
        shape(PrimitiveShape::Box,
              {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 5.0f, 30.0f},
              eng::colorFromHex(0x8d8275));
    for (int i = 0; i < 50; ++i) // behind the camera
        shape(PrimitiveShape::Box, {0.0f, 0.0f, -10.0f - static_cast<float>(i)},
              eng::colorFromHex(0x8d8275));
    eng::MeshBuilder b;
    b.addBox({0, 0, 0}, {1, 2, 1}, eng::colorFromHex(0x9c4a36));
    b.addShape(PrimitiveShape::Cone, glm::translate(eng::Mat4(1.0f), Vec3(0, 1.5f, 0)));
    auto house = b.build("house");
    for (int i = 0; i < 10; ++i)
        engine.createObject("house").addComponent<eng::MeshRenderer>(house).transform().setPosition(
            {static_cast<float>(i) - 5.0f, 0.0f, 20.0f});

    draw();
    const eng::SceneStats& s = renderer().sceneStats();
    EXPECT_EQ(s.instances, 210);
    EXPECT_EQ(s.culled, 50);
    EXPECT_EQ(s.drawCalls, 3); // sky, boxes, houses
}

// A model built with coarser versions: round parts lose faces level by level, flat parts and
// plain triangles stay, an added model brings its own coarser versions, and a model without
// round parts gets none (they would save nothing).
TEST(MeshDetail, CoarserVersionsHaveFewerRoundFacesAndKeepTheRest) {
    auto model = [](bool round) {
        eng::MeshBuilder b;
        b.keepCoarserLevels();
        b.addBox({0.0f, 0.5f, 0.0f}, Vec3(1.0f));
        b.addTriangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
        if (round) b.addShape(PrimitiveShape::Sphere, eng::Mat4(1.0f));
        return b.build("model");
    };
    const eng::MeshPtr flat = model(false);
    EXPECT_TRUE(flat->coarser().empty());
    const eng::MeshPtr round = model(true);
    ASSERT_EQ(round->coarser().size(), 2u);
    const std::size_t boxAndTriangle = flat->triangleCount();
    EXPECT_LT(round->coarser()[0]->triangleCount(), round->triangleCount());
    EXPECT_LT(round->coarser()[1]->triangleCount(), round->coarser()[0]->triangleCount());
    EXPECT_GT(round->coarser()[1]->triangleCount(), boxAndTriangle);
    EXPECT_EQ(round->coarser()[0]->boundsMax(), round->boundsMax());

    eng::MeshBuilder outer;
    outer.keepCoarserLevels();
    outer.addMesh(*round, eng::Mat4(1.0f));
    const eng::MeshPtr nested = outer.build("nested");
    ASSERT_EQ(nested->coarser().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(nested->coarser()[i]->triangleCount(), round->coarser()[i]->triangleCount());
}

// Near and at middle sizes a model draws whole; smaller on screen its coarser versions take over.
TEST_F(ScenePassTest, FarCustomMeshesDrawTheirCoarserVersions) {
    camera().farClip = 50000.0f;
    plainLight();
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    b.addShape(PrimitiveShape::Capsule, eng::Mat4(1.0f), eng::colorFromHex(0x808080));
    const eng::MeshPtr mesh = b.build("capsule model");
    ASSERT_EQ(mesh->coarser().size(), 2u);
    struct Case {
        float distance;
        std::size_t triangles;
    };
    // A unit of radius spans 156 pixels at unit distance on this screen.
    const Case cases[] = {{4.0f, mesh->triangleCount()},
                          {10.0f, mesh->triangleCount()},
                          {25.0f, mesh->coarser()[0]->triangleCount()},
                          {200.0f, mesh->coarser()[1]->triangleCount()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        auto& o = engine.createObject("model");
        o.transform().setPosition({0.0f, 0.0f, c.distance});
        o.addComponent<eng::MeshRenderer>(mesh);
        draw();
        EXPECT_EQ(renderer().sceneStats().triangles, static_cast<long>(c.triangles));
        engine.destroy(o);
        engine.frame(0.0f);
    }
}

TEST_F(ScenePassTest, FarRoundShapesDrawWithFewerFacesAndSpecksNotAtAll) {
    camera().farClip = 50000.0f;
    plainLight();
    const long full =
        static_cast<long>(eng::Mesh::primitive(PrimitiveShape::Sphere)->triangleCount());
    struct Case {
        float distance;
        bool drawn;
        bool fullDetail;
    };
    const Case cases[] = {{4.0f, true, true}, {150.0f, true, false}, {20000.0f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        auto& r = shape(PrimitiveShape::Sphere, {0.0f, 0.0f, c.distance}, eng::kColorWhite);
        draw();
        const eng::SceneStats& s = renderer().sceneStats();
        EXPECT_EQ(s.instances, c.drawn ? 1 : 0);
        if (c.drawn) {
            EXPECT_EQ(s.triangles == full, c.fullDetail) << s.triangles;
        }
        engine.destroy(r.gameObject());
        engine.frame(0.0f);
    }
}

} // namespace

namespace {

// The sun's shadow on the ground: cool and dark under a caster, none beside it, none when the
// level turns shadows off; in the wide view and through the scope's narrow one far out.
TEST_F(ScenePassTest, CastersThrowCoolShadowsOnTheGroundInTheWideViewAndThroughTheScope) {
    struct Case {
        const char* view;
        float fov;
        float eyeHeight;
        float range; // of the caster, units
        Vec3 casterSize;
    };
    // The scope looks down from a ridge at a soldier-sized caster.
    for (const Case& c : {Case{"wide", 55.0f, 4.0f, 12.0f, {1.0f, 1.0f, 1.0f}},
                          Case{"scope", 4.0f, 25.0f, 150.0f, {0.5f, 1.8f, 0.4f}}}) {
        SCOPED_TRACE(c.view);
        for (bool shadows : {true, false}) {
            SCOPED_TRACE(shadows);
            engine.scenes().load(0);
            engine.flush();
            eng::Camera& cam = camera({0.0f, c.eyeHeight, 0.0f});
            cam.fieldOfView = c.fov;
            cam.viewDiscRadius = c.fov < 10.0f ? 0.45f : 0.0f;
            const Vec3 target{0.0f, 0.0f, c.range};
            const Vec3 d = target - cam.transform().position();
            cam.transform().setEulerAngles(
                {glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z))), 0.0f, 0.0f});
            auto& env = plainLight();
            env.shadows = shadows;
            // From behind on the left: shadows fall to the right and away from the eye.
            const Vec3 sun = glm::normalize(Vec3(0.5f, -0.6f, 0.62f));
            env.sunDirection = sun;
            shape(PrimitiveShape::Plane, {0.0f, 0.0f, c.range}, eng::colorFromHex(0xd8c39a),
                  Vec3(400.0f, 1.0f, 400.0f))
                .castsShadow = false;
            // Raised off the ground: its shadow lies clear of its own foot.
            const Vec3 middle{0.0f, c.casterSize.y * 1.5f, c.range};
            // Where the sunlight through the caster's middle meets the ground, and a point as
            // far to the other side.
            const Vec3 ground = middle + sun * (middle.y / -sun.y);
            // A frame with the caster over the other point first: the map keeps nothing of it.
            auto& caster = shape(PrimitiveShape::Box, middle - Vec3(ground.x * 2.0f, 0.0f, 0.0f),
                                 eng::colorFromHex(0x3f4a2c), c.casterSize);
            draw();
            caster.transform().setPosition(middle);
            draw();
            const Vec3 shaded = cam.worldToScreenPoint(ground);
            const Vec3 beside = cam.worldToScreenPoint({-ground.x, 0.0f, ground.z});
            const Px dark = at(static_cast<int>(shaded.x), static_cast<int>(shaded.y));
            const Px lit = at(static_cast<int>(beside.x), static_cast<int>(beside.y));
            if (shadows) {
                EXPECT_LT(dark.r + dark.g + dark.b, (lit.r + lit.g + lit.b) * 3 / 4)
                    << dark << " " << lit;
                EXPECT_GT(dark.r + dark.g + dark.b, 60) << dark; // ambient, never black
                // Cool: the shadow loses more red than blue.
                EXPECT_GT(dark.b * lit.r, dark.r * lit.b) << dark << " " << lit;
                EXPECT_GT(renderer().sceneStats().shadowCasters, 0);
            } else {
                EXPECT_TRUE(near(dark, lit.r, lit.g, lit.b, 4)) << dark << " " << lit;
                EXPECT_EQ(renderer().sceneStats().shadowDrawCalls, 0);
            }
        }
    }
}

} // namespace
