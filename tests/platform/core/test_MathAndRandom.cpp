#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace {

using eng::Vec3;
namespace m = eng::math;

void expectVec(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Euler, RoundTripAndReadBackRange) {
    struct Case {
        Vec3 in, readBack;
    };
    for (Case c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{30, 45, 60}, {30, 45, 60}},
                   Case{{-10, -90, 0}, {350, 270, 0}}, Case{{0, 370, 0}, {0, 10, 0}},
                   Case{{80, 200, 10}, {80, 200, 10}}}) {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        expectVec(m::eulerAngles(m::euler(c.in)), c.readBack);
    }
}

TEST(Euler, AppliesZThenXThenY) {
    // Where a quarter turn sends an axis: yaw turns forward (+z) to +x, pitch turns forward
    // down to -y, roll turns right (+x) to up. The combined cases tell the order apart: each
    // gives another vector when the turns are applied in any other order.
    struct Case {
        Vec3 degrees, axis, lands;
    };
    for (Case c : {Case{{0, 90, 0}, eng::kVecForward, {1, 0, 0}},
                   Case{{90, 0, 0}, eng::kVecForward, {0, -1, 0}},
                   Case{{0, 0, 90}, eng::kVecRight, {0, 1, 0}},
                   Case{{90, 90, 0}, eng::kVecUp, {1, 0, 0}},     // x before y
                   Case{{90, 0, 90}, eng::kVecRight, {0, 0, 1}},  // z before x
                   Case{{0, 90, 90}, eng::kVecRight, {0, 1, 0}},  // z before y
                   Case{{90, 90, 90}, eng::kVecRight, {1, 0, 0}}, // z, then x, then y
                   Case{{0, 180, 0}, eng::kVecRight, {-1, 0, 0}}}) {
        SCOPED_TRACE(testing::Message()
                     << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z);
        expectVec(m::euler(c.degrees) * c.axis, c.lands);
    }
}

TEST(LookRotation, ForwardAndUpCases) {
    expectVec(m::lookRotation({1, 0, 0}) * eng::kVecForward, {1, 0, 0});
    // A direction of length 5 must work like a unit one; further down, the zero vector must give
    // identity.
    expectVec(m::lookRotation({0, 0, -5}) * eng::kVecUp, {0, 1, 0});
    expectVec(m::lookRotation({0, 1, 0}) * eng::kVecForward, {0, 1, 0}); // up parallel
    EXPECT_NEAR(m::angle(m::lookRotation({0, 0, 0}), eng::kQuatIdentity), 0.0f, 1e-4f);
}

TEST(Interpolation, RotationsAndScalars) {
    eng::Quat a = m::euler(0, 0, 0), b = m::euler(0, 90, 0);
    EXPECT_NEAR(m::angle(m::slerp(a, b, 0.5f), m::euler(0, 45, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(m::angle(m::nlerp(a, b, 0.5f), m::euler(0, 45, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(m::angle(m::slerp(a, b, 2.0f), b), 0.0f, 1e-3f); // t clamped
    // -b is the same rotation as b with its components negated, so slerp has to take the short way
    // round to end at 45 degrees.
    EXPECT_NEAR(m::angle(m::slerp(a, -b, 0.5f), m::euler(0, 45, 0)), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m::lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(m::lerp(0, 10, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(m::moveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(m::moveTowards(9, 10, 3), 10.0f);
    expectVec(m::moveTowards(Vec3(0), Vec3(10, 0, 0), 4), {4, 0, 0});
    // The signed short way: 350 to 10 crosses 360 and gives +20, not -340.
    EXPECT_FLOAT_EQ(m::deltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(m::deltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(m::wrapAngle(-30), 330.0f);
    EXPECT_FLOAT_EQ(m::wrapAngle(720), 0.0f);
    EXPECT_FLOAT_EQ(m::wrapAngle180(270), -90.0f);
}

TEST(RandomSource, RangesAndDeterminism) {
    eng::Random r(42), same(42);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 5000; ++i) {
        int v = r.range(0, 3);
        // ASSERT stops at the first bad draw instead of reporting thousands of failures.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3); // the upper bound is excluded
        sawLow |= v == 0;
        sawHighMinusOne |= v == 2;
        float f = r.range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // With three possible values, 5000 draws leave practically no chance of missing 0 or 2.
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    // An empty range gives back its lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
    eng::Random a(7), b(7), c(8);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.nextU32(), b.nextU32());
    EXPECT_NE(a.nextU32(), c.nextU32());
    EXPECT_NEAR(glm::length(same.rotation()), 1.0f, 1e-4f);
}

} // namespace
