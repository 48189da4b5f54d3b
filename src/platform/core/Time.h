#pragma once
// The engine's clocks. Scaled time stops at time scale 0; real time always runs.

#include <cstdint>

namespace eng {

struct Time {
    /// Scaled seconds since start.
    double time = 0.0;
    /// Real seconds since start.
    double realTime = 0.0;
    /// Scaled seconds of this frame (the physics step length inside physics hooks).
    float deltaTime = 0.0f;
    /// Real seconds of this frame, after clamping.
    float unscaledDeltaTime = 0.0f;
    /// Length of one physics step in scaled seconds.
    float fixedDeltaTime = 0.02f;
    /// Scaled seconds of physics steps run since start.
    double fixedTime = 0.0;
    /// Multiplier from real to scaled time; 0 stops the scaled clock and physics.
    float timeScale = 1.0f;
    /// Longest real frame the engine accepts, in seconds; longer frames are clamped.
    float maximumDeltaTime = 0.1f;
    /// Frames run since start.
    std::uint64_t frameCount = 0;
    /// Frame rate the host paces to; -1 lets it run free.
    int targetFrameRate = -1;
    /// True while physics hooks run.
    bool inFixedStep = false;
};

} // namespace eng
