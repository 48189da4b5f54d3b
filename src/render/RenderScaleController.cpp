#include "RenderScaleController.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A frame past this share of the target missed its slot.
constexpr float kLateFactor = 1.25f;
// A window with more late frames than this share steps down.
constexpr float kLateShare = 0.25f;
// Windows in a row with room before a rise.
constexpr int kRoomyWindows = 4;
constexpr float kStepDown = 0.1f;
constexpr float kStepUp = 0.05f;
constexpr int kLongestBar = 64;
constexpr float kNoBar = 2.0f;

} // namespace

void RenderScaleController::configure(float minScale, float maxScale, float targetSeconds,
                                      float start) {
    min_ = std::clamp(minScale, 0.05f, 1.0f);
    max_ = std::clamp(maxScale, min_, 1.0f);
    target_ = targetSeconds > 0.0f ? targetSeconds : 1.0f / 60.0f;
    scale_ = std::clamp(start, min_, max_);
    frames_ = late_ = roomy_ = 0;
    barred_ = kNoBar;
    barWindows_ = 0;
    barLength_ = 4;
    rose_ = false;
}

float RenderScaleController::update(float frameSeconds) {
    // A frame with no sensible time (a hidden page's return, a clock glitch) says nothing.
    if (!std::isfinite(frameSeconds) || frameSeconds <= 0.0f) return scale_;
    ++frames_;
    if (frameSeconds > target_ * kLateFactor) ++late_;
    if (frames_ >= kWindowFrames) decide();
    return scale_;
}

void RenderScaleController::decide() {
    const bool late = static_cast<float>(late_) > kLateShare * static_cast<float>(frames_);
    const bool room = late_ <= 1;
    frames_ = late_ = 0;
    if (barWindows_ > 0 && --barWindows_ == 0) barred_ = kNoBar;
    if (late) {
        // A rise that made frames late bars its scale, for longer after every such failure.
        if (rose_) {
            barred_ = scale_;
            barWindows_ = barLength_;
            barLength_ = std::min(barLength_ * 2, kLongestBar);
        }
        scale_ = std::max(min_, scale_ - (rose_ ? kStepUp : kStepDown));
        roomy_ = 0;
        rose_ = false;
        return;
    }
    if (rose_) barLength_ = 4; // the last rise held
    rose_ = false;
    roomy_ = room ? roomy_ + 1 : 0;
    if (roomy_ < kRoomyWindows || scale_ >= max_) return;
    const float next = std::min(max_, scale_ + kStepUp);
    if (next >= barred_ - 1e-4f) return;
    scale_ = next;
    roomy_ = 0;
    rose_ = true;
}

} // namespace eng
