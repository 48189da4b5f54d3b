#pragma once
// Plays a replay back into the engine: before each frame it does what the host did then
// (pointer events, pauses, ad taps, scripted actions) and hands the game the recorded input
// in place of the live one. The host drives it frame by frame with the recorded seconds.

#include "ReplayFile.h"
#include "platform/input/Input.h"

#include <cstddef>

namespace eng {
class Engine;
} // namespace eng

namespace app {

/// The mark a drawn host shows over a replay while it plays.
inline constexpr const char* kReplayBadge = "REPLAY";

class ReplayPlayer final : public eng::InputFrameListener {
  public:
    ReplayPlayer(eng::Engine& engine, Replay replay);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// True once every frame has been played.
    bool finished() const { return next_ >= replay_.frames.size(); }
    /// Does what came before the next frame and returns that frame; call before the ads' frame.
    const ReplayFrame& beginFrame();
    /// The frame has run: host time moves on. `suspended` is what the ads said of it; a
    /// difference from the recording is logged once (the run no longer follows the replay).
    void endFrame(bool suspended);
    /// Does what came after the last frame (a quit, say).
    void finish();
    /// Host seconds at the start of the next frame, by the recording's clock.
    double hostTime() const { return hostTime_; }
    /// Frames played so far.
    long frames() const { return static_cast<long>(next_); }
    /// Frames in the replay.
    long frameCount() const { return static_cast<long>(replay_.frames.size()); }
    const ReplayHeader& header() const { return replay_.header; }

  private:
    void inputFrame(eng::InputFrame& frame) override;
    void apply(const ReplayEvent& e);

    eng::Engine& engine_;
    Replay replay_;
    std::size_t next_ = 0;
    const ReplayFrame* running_ = nullptr;
    double hostTime_ = 0.0;
    bool divergenceLogged_ = false;
};

} // namespace app
