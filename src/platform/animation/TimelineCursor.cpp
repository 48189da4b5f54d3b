#include "TimelineCursor.h"

#include <algorithm>

namespace eng {

void TimelineCursor::restart() {
    time_ = 0.0f;
    atStart_ = true;
    ended_ = false;
    passes_ = 0;
}

bool TimelineCursor::fire(const Timeline& timeline, float from, float to, bool inclusive,
                          const EventSink& sink) {
    const float len = std::max(0.0f, timeline.length);
    for (const TimelineEvent& e : timeline.events) {
        float at = std::clamp(e.time, 0.0f, len);
        if (at > to) break; // events are in time order; clamping keeps that order
        if (at < from || (at == from && !inclusive)) continue;
        // The head stands at the event while it runs, so a stop resumes after it; a restart
        // made by the event itself stays as it is.
        time_ = at;
        if (!sink(e)) return false;
    }
    return true;
}

void TimelineCursor::advance(const Timeline& timeline, float seconds, const EventSink& sink) {
    if (ended_) return;
    const float len = std::max(0.0f, timeline.length);
    float from = time_;
    float to = time_ + std::max(0.0f, seconds);
    bool inclusive = atStart_;
    atStart_ = false;

    if (timeline.wrap != WrapMode::Loop || len <= 0.0f) {
        float end = std::min(to, len);
        if (!fire(timeline, from, end, inclusive, sink)) return;
        time_ = end;
        ended_ = to >= len;
        return;
    }
    // A long frame may wrap several times; each pass fires its own events.
    for (;;) {
        if (to < len) {
            if (fire(timeline, from, to, inclusive, sink)) time_ = to;
            return;
        }
        if (!fire(timeline, from, len, inclusive, sink)) return;
        to -= len;
        from = 0.0f;
        inclusive = true;
        time_ = 0.0f;
        ++passes_;
    }
}

} // namespace eng
