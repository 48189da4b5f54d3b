// The scene's render scale from synthetic frame times: a frame costs a fixed part and a part
// that grows with the pixels drawn, and the display takes frames on whole vsync slots, as a
// phone's browser does.
#include "render/RenderScaleController.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr float kVsync = 1.0f / 60.0f;

struct Machine {
    float fixedSeconds;      // the frame's cost at no pixels
    float fullPixelsSeconds; // the extra cost of a scale of 1
    // The time the display shows the frame for: whole vsync slots.
    float frame(float scale) const {
        const float work = fixedSeconds + fullPixelsSeconds * scale * scale;
        return std::ceil(work / kVsync - 1e-3f) * kVsync;
    }
};

// Runs the controller on `machine` for `frames`; the scale of every frame.
std::vector<float> run(eng::RenderScaleController& c, const Machine& machine, int frames) {
    std::vector<float> scales;
    for (int i = 0; i < frames; ++i)
        scales.push_back(c.update(machine.frame(c.scale())));
    return scales;
}

int changes(const std::vector<float>& scales, std::size_t from = 0) {
    int n = 0;
    for (std::size_t i = from + 1; i < scales.size(); ++i)
        if (scales[i] != scales[i - 1]) ++n;
    return n;
}

TEST(RenderScaleController, SettlesAtTheLargestScaleTheMachineKeepsOnTimeAndHoldsIt) {
    // name, machine, where the scale must end up: the largest that fits a vsync slot and
    // within a rise step of it.
    struct Case {
        const char* name;
        Machine machine;
        float lowest, highest;
    };
    const Case cases[] = {
        {"fast: up to the top", {0.004f, 0.008f}, 1.0f, 1.0f},
        {"slow: down to the floor", {0.010f, 0.060f}, 0.5f, 0.5f},
        // 0.004 + 0.02 s² fits 1/60 s up to a scale of about 0.80.
        {"between", {0.004f, 0.020f}, 0.70f, 0.80f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        eng::RenderScaleController c;
        c.configure(0.5f, 1.0f, kVsync, 0.75f);
        const std::vector<float> scales = run(c, k.machine, 60 * 120);
        const float last = scales.back();
        EXPECT_GE(last, k.lowest - 1e-4f);
        EXPECT_LE(last, k.highest + 1e-4f);
        // Settled: over the last minute at most a few probes upwards and their returns.
        EXPECT_LE(changes(scales, scales.size() - 3600), 4);
    }
}

TEST(RenderScaleController, NeverStepsTwiceWithinAWindowAndStaysInItsBounds) {
    eng::RenderScaleController c;
    c.configure(0.5f, 0.75f, 1.0f / 30.0f, 0.6f);
    // Times that swing wildly between every frame, with broken ones among them.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float times[] = {0.001f, 0.5f, 0.016f, nan, 0.2f, -1.0f, 0.0f, inf, 0.033f, 0.1f};
    int lastChange = -1000;
    float previous = c.scale();
    for (int i = 0; i < 20000; ++i) {
        const float s = c.update(times[static_cast<std::size_t>(i) % std::size(times)]);
        ASSERT_GE(s, 0.5f);
        ASSERT_LE(s, 0.75f);
        if (s != previous) {
            ASSERT_GE(i - lastChange, eng::RenderScaleController::kWindowFrames) << "frame " << i;
            lastChange = i;
        }
        previous = s;
    }
}

TEST(RenderScaleController, AFailedRiseWaitsLongerEachTimeBeforeItIsTriedAgain) {
    // On time at 0.80, late at 0.85: each probe upwards fails.
    const Machine edge{0.004f, 0.0195f};
    ASSERT_LE(edge.frame(0.80f), kVsync + 1e-6f);
    ASSERT_GT(edge.frame(0.85f), kVsync + 1e-6f);
    eng::RenderScaleController c;
    c.configure(0.5f, 1.0f, kVsync, 0.80f);
    const std::vector<float> scales = run(c, edge, 60 * 600);
    std::vector<int> probes;
    for (std::size_t i = 1; i < scales.size(); ++i)
        if (scales[i] > scales[i - 1] + 1e-4f && scales[i] > 0.8f)
            probes.push_back(static_cast<int>(i));
    ASSERT_GE(probes.size(), 5u);
    // The waits grow (doubling at first) and never shrink again.
    for (std::size_t i = 2; i < probes.size(); ++i) {
        const int gap = probes[i] - probes[i - 1], before = probes[i - 1] - probes[i - 2];
        if (i < 5)
            EXPECT_GT(gap, before) << "probe " << i;
        else
            EXPECT_GE(gap, before) << "probe " << i;
    }
    // Once backed off, at most one probe in half a minute, and back where it holds between.
    EXPECT_GE(probes.back() - probes[probes.size() - 2], 30 * 60);
    EXPECT_NEAR(scales.back(), 0.80f, 1e-4f);
}

TEST(RenderScaleController, ARecoveredMachineClimbsBackAndAStalledOneDrops) {
    eng::RenderScaleController c;
    c.configure(0.5f, 1.0f, kVsync, 1.0f);
    run(c, {0.010f, 0.060f}, 60 * 20);
    EXPECT_NEAR(c.scale(), 0.5f, 1e-4f);
    run(c, {0.003f, 0.006f}, 60 * 60);
    EXPECT_NEAR(c.scale(), 1.0f, 1e-4f);
}

} // namespace
