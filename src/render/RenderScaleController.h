#pragma once
// Picks the share of the screen's pixels that the 3D scene is drawn at from measured frame
// times: down a step when frames run late, up a smaller step after a long run of frames with
// room. A step is taken at most once per window of frames, a failed rise bars that scale for
// longer each time, so the scale settles instead of swinging frame to frame.

namespace eng {

class RenderScaleController {
  public:
    /// Frames per measuring window; decisions fall only at a window's end.
    static constexpr int kWindowFrames = 30;

    /// Bounds of the scale (shares of the screen's width and height, 0 to 1) and the frame
    /// time aimed at, seconds. The scale starts at `start`, clamped to the bounds.
    void configure(float minScale, float maxScale, float targetSeconds, float start);
    /// Feeds one frame's time (seconds from the previous frame); returns the scale for the next.
    float update(float frameSeconds);
    /// The scale now.
    float scale() const { return scale_; }
    float minScale() const { return min_; }
    float maxScale() const { return max_; }

  private:
    void decide();

    float min_ = 0.5f, max_ = 1.0f, target_ = 1.0f / 60.0f;
    float scale_ = 1.0f;
    int frames_ = 0;      // frames in the current window
    int late_ = 0;        // of them, frames that ran late
    int roomy_ = 0;       // windows in a row with room to spare
    float barred_ = 2.0f; // lowest scale a failed rise has barred (above max: none)
    int barWindows_ = 0;  // windows the bar still holds
    int barLength_ = 4;   // windows the next bar holds; doubles with every failed rise
    bool rose_ = false;   // the last step was a rise
};

} // namespace eng
