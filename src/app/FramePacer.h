#pragma once
// Which of the page's animation frames run a game frame: every one in play, every other one
// in the menus and under the battery saver, and a few a second on a paused level, where
// nothing moves until the player touches something (then full rate for a moment, so that
// buttons answer at once).

namespace app {

class FramePacer {
  public:
    /// What the game shows, as far as the pace goes.
    enum class Scene { Play, Menus, Paused };

    /// Shortest spell between game frames in play, ms: 0 for every animation frame, about
    /// 33 for 30 frames a second.
    void setPlayInterval(double ms) { playMs_ = ms; }
    /// The player touched, clicked or pressed something at `nowMs`.
    void wake(double nowMs) { wokeMs_ = nowMs; }
    /// Whether the animation frame at `nowMs` runs a game frame; when it does, it counts as
    /// the last one run.
    bool due(double nowMs, Scene scene);
    /// The spell between game frames aimed at for `scene` now, ms (0: every frame).
    double intervalMs(double nowMs, Scene scene) const;
    /// Forgets the last frame run (after a hidden spell): the next one is due at once.
    void reset() { lastMs_ = -1.0; }

  private:
    double playMs_ = 0.0;
    double lastMs_ = -1.0;
    double wokeMs_ = -1e9;
};

} // namespace app
