// The sun's box round a view: whatever can throw a shadow into the shadowed stretch of the view
// is drawn into the map and lands inside it; what cannot is left out.

#include "render/ShadowFit.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using eng::ShadowFit;
using eng::Vec3;
using eng::ViewVolume;

constexpr int kMap = 1024; // the game's map
constexpr float kReach = 260.0f;

struct Case {
    const char* name;
    Vec3 eye;
    Vec3 forward;
    float fovDeg;
    Vec3 sun;
};

// A level's view, the scope deep in, looking down from a roof, and suns low, high and behind.
const Case kCases[] = {
    {"wide, low sun from the side", {0, 6, 0}, {0, -0.1f, 1}, 55.0f, {0.62f, -0.36f, 0.70f}},
    {"scope, far", {0, 6, 0}, {0.2f, -0.03f, 1}, 5.0f, {0.62f, -0.36f, 0.70f}},
    {"looking down", {5, 30, -20}, {0, -1, 0.4f}, 60.0f, {-0.5f, -0.16f, -0.85f}},
    {"sun behind", {0, 2, 0}, {1, 0, 0}, 40.0f, {1, -0.2f, 0}},
    {"sun overhead", {0, 2, 0}, {0, 0, 1}, 55.0f, {0, -1, 0}},
};

ViewVolume viewOf(const Case& c) {
    ViewVolume v;
    v.eye = c.eye;
    v.forward = glm::normalize(c.forward);
    v.right = glm::normalize(glm::cross(Vec3(0, 1, 0), v.forward));
    v.up = glm::cross(v.forward, v.right);
    v.tanHalf = std::tan(glm::radians(c.fovDeg) * 0.5f);
    v.aspect = 16.0f / 9.0f;
    v.nearClip = 0.1f;
    v.farClip = ShadowFit::distanceFor(v.tanHalf);
    return v;
}

// A point of the view's stretch: u, v across the view (-1..1), w along it (0..1).
Vec3 inView(const ViewVolume& v, float u, float s, float w) {
    const float d = v.nearClip + (v.farClip - v.nearClip) * w;
    return v.eye + v.forward * d + v.right * (u * d * v.tanHalf * v.aspect) +
           v.up * (s * d * v.tanHalf);
}

bool insideMap(const ShadowFit& fit, const Vec3& p) {
    const eng::Vec4 clip = fit.viewProj() * eng::Vec4(p, 1.0f);
    for (int axis = 0; axis < 3; ++axis)
        if (clip[axis] < -1.0001f || clip[axis] > 1.0001f) return false;
    return true;
}

TEST(ShadowFit, EveryCasterInTheViewOrSunwardsOfItIsDrawnAndLandsInsideTheMap) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ViewVolume v = viewOf(c);
        const ShadowFit fit(v, c.sun, kMap, kReach);
        const Vec3 sun = glm::normalize(c.sun);
        for (float u : {-1.0f, -0.3f, 0.0f, 0.6f, 1.0f})
            for (float s : {-1.0f, 0.0f, 1.0f})
                for (float w : {0.0f, 0.01f, 0.2f, 0.7f, 1.0f}) {
                    const Vec3 p = inView(v, u, s, w);
                    EXPECT_TRUE(fit.casts(p, 0.3f)) << u << " " << s << " " << w;
                    EXPECT_TRUE(insideMap(fit, p)) << u << " " << s << " " << w;
                    // Out of sight but between the sun and the view: its shadow falls in it.
                    const Vec3 above = p - sun * (kReach * 0.9f);
                    EXPECT_TRUE(fit.casts(above, 0.3f)) << u << " " << s << " " << w;
                    EXPECT_TRUE(insideMap(fit, above));
                }
    }
}

TEST(ShadowFit, CastersWhoseShadowsCannotReachTheViewAreLeftOut) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ViewVolume v = viewOf(c);
        const ShadowFit fit(v, c.sun, kMap, kReach);
        const Vec3 sun = glm::normalize(c.sun);
        // Sideways of the sunlight, out past the box.
        Vec3 side = glm::cross(sun, v.forward);
        if (glm::length(side) < 0.1f) side = glm::cross(sun, v.up);
        side = glm::normalize(side) * (v.farClip * (1.0f + v.tanHalf * v.aspect * 2.0f) + 50.0f);
        const Vec3 centre = inView(v, 0.0f, 0.0f, 0.5f);
        struct Outside {
            const char* where;
            Vec3 p;
        };
        for (const Outside& o :
             {Outside{"past the far side, away from the sun",
                      inView(v, 0, 0, 1) + sun * (v.farClip * 2.5f + 10.0f)},
              Outside{"beyond the reach sunwards",
                      centre - sun * (kReach + v.farClip * 2.0f + 10.0f)},
              Outside{"to one side", centre + side}, Outside{"to the other side", centre - side}}) {
            SCOPED_TRACE(o.where);
            EXPECT_FALSE(fit.casts(o.p, 1.0f));
        }
    }
}

TEST(ShadowFit, TheScopeGetsFinerTexelsThanTheWideViewAndTheMapHoldsStillAsTheViewTurns) {
    const ViewVolume wide = viewOf(kCases[0]);
    const ViewVolume scope = viewOf(kCases[1]);
    EXPECT_GT(scope.farClip, wide.farClip); // the scope looks further
    const ShadowFit wideFit(wide, kCases[0].sun, kMap, kReach);
    const ShadowFit scopeFit(scope, kCases[1].sun, kMap, kReach);
    // Across the view, where shadows show their width, a texel at half the shadowed range
    // covers a few screen pixels (of 720) in the scope, not many more than in the wide view:
    // the magnified view gets the detail its field of view needs.
    auto pixels = [](const ShadowFit& fit, const ViewVolume& v) {
        return fit.texelSides().y / (v.farClip * v.tanHalf) * 720.0f;
    };
    EXPECT_LT(pixels(scopeFit, scope), 3.0f);
    EXPECT_LT(pixels(scopeFit, scope), pixels(wideFit, wide) * 2.0f);
    // A soldier half a unit wide spans texels of his own at the scope's range.
    EXPECT_LT(scopeFit.texelSides().y, 0.1f);

    // A hair's turn leaves the grid on the world where it was: a point moves in the map by whole
    // texels, if at all, so shadow edges do not crawl.
    ViewVolume turned = wide;
    turned.forward = glm::normalize(wide.forward + wide.right * 0.0005f);
    turned.right = glm::normalize(glm::cross(Vec3(0, 1, 0), turned.forward));
    const ShadowFit turnedFit(turned, kCases[0].sun, kMap, kReach);
    const Vec3 p = inView(wide, 0.2f, -0.5f, 0.3f);
    const eng::Vec4 a = wideFit.viewProj() * eng::Vec4(p, 1.0f);
    const eng::Vec4 b = turnedFit.viewProj() * eng::Vec4(p, 1.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float texels = (a[axis] - b[axis]) * 0.5f * kMap;
        EXPECT_NEAR(texels, std::round(texels), 1e-2f) << axis;
    }
}

} // namespace
