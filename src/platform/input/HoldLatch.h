#pragma once
// One physical switch (a key, a mouse button, an on-screen button) as a source samples it
// once per frame: a press that is released again before the frame is sampled still counts as
// held for that one frame, so quick clicks are never lost.

namespace eng {

class HoldLatch {
  public:
    /// The switch went down (true) or up (false).
    void set(bool down) {
        if (down && !down_) pressed_ = true;
        down_ = down;
    }
    /// Held for this frame; clears the memory of a press made since the last sample.
    bool sample() {
        bool held = down_ || pressed_;
        pressed_ = false;
        return held;
    }
    /// Whether the switch is down right now.
    bool down() const { return down_; }
    /// Forgets the switch entirely (focus loss).
    void reset() { down_ = pressed_ = false; }

  private:
    bool down_ = false;
    bool pressed_ = false;
};

} // namespace eng
