#include "ScriptSource.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Frame times are sums of floats; a hold that is due to end within this much has ended.
constexpr float kTimeEpsilon = 1e-5f;

bool contains(const std::vector<InputHoldable>& list, const InputHoldable& what) {
    return std::find(list.begin(), list.end(), what) != list.end();
}

} // namespace

void ScriptSource::hold(const InputHoldable& what, float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds)) holds_.push_back({what, seconds});
}

void ScriptSource::tap(const InputHoldable& what) {
    taps_.push_back(what);
}

void ScriptSource::setAxis(InputAxis axis, float value, float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds) && std::isfinite(value))
        axes_.push_back({axis, value, seconds});
}

void ScriptSource::clear() {
    holds_.clear();
    axes_.clear();
    taps_.clear();
    tappedLastFrame_.clear();
}

void ScriptSource::contribute(InputFrame& frame, float realDt) {
    for (TimedHold& h : holds_) {
        frame.hold(h.what);
        h.remaining -= realDt;
    }
    std::erase_if(holds_, [](const TimedHold& h) { return h.remaining <= kTimeEpsilon; });
    for (TimedAxis& a : axes_) {
        frame.axis(a.axis) += a.value;
        a.remaining -= realDt;
    }
    std::erase_if(axes_, [](const TimedAxis& a) { return a.remaining <= kTimeEpsilon; });

    // A tap waits a frame when the same thing was tapped in the previous one.
    std::vector<InputHoldable> tappedNow;
    std::vector<InputHoldable> waiting;
    for (const InputHoldable& t : taps_) {
        if (contains(tappedLastFrame_, t) || contains(tappedNow, t)) {
            waiting.push_back(t);
            continue;
        }
        frame.hold(t);
        tappedNow.push_back(t);
    }
    taps_ = std::move(waiting);
    tappedLastFrame_ = std::move(tappedNow);
}

} // namespace eng
