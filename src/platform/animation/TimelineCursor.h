#pragma once
// The play head of one timeline: advances by frame times, wraps or stops at the end, and
// reports every event it passes exactly once per pass, however long the frame.

#include "Timeline.h"

#include <functional>

namespace eng {

class TimelineCursor {
  public:
    /// Called for each passed event; return false to stop advancing (the animation was
    /// disabled, destroyed or changed by the event).
    using EventSink = std::function<bool(const TimelineEvent&)>;

    /// Back to time 0; events at 0 fire on the next advance.
    void restart();
    /// Moves the head by `seconds` (negative counts as 0) and reports the events passed.
    void advance(const Timeline& timeline, float seconds, const EventSink& sink);

    /// Seconds into the current pass.
    float time() const { return time_; }
    /// Position in the current pass, 0 to 1.
    float normalizedTime(const Timeline& timeline) const { return timeline.normalized(time_); }
    /// True once a timeline that does not loop has reached its end.
    bool ended() const { return ended_; }
    /// Whole passes completed by a looping timeline.
    int passes() const { return passes_; }
    /// Ended, or looped at least once: the timeline has played to its end.
    bool playedThrough() const { return ended_ || passes_ > 0; }

  private:
    // Fires events in (from, to], or [from, to] when `inclusive`; false when the sink stopped.
    bool fire(const Timeline& timeline, float from, float to, bool inclusive,
              const EventSink& sink);

    float time_ = 0.0f;
    bool atStart_ = true;
    bool ended_ = false;
    int passes_ = 0;
};

} // namespace eng
