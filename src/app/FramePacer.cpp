#include "FramePacer.h"

#include <algorithm>

namespace app {
namespace {

constexpr double kMenusMs = 1000.0 / 30.0;
constexpr double kPausedMs = 1000.0 / 4.0;
// After a touch a paused screen runs at the play rate this long: a press, its highlight and
// the panel it opens all show at once.
constexpr double kAwakeMs = 600.0;
// Animation frames come on vsync, give or take; a frame this early still counts as on time.
constexpr double kSlackMs = 4.0;

} // namespace

double FramePacer::intervalMs(double nowMs, Scene scene) const {
    const bool awake = nowMs - wokeMs_ < kAwakeMs;
    switch (scene) {
    case Scene::Play:
        return playMs_;
    case Scene::Menus:
        return std::max(playMs_, awake ? playMs_ : kMenusMs);
    case Scene::Paused:
        return awake ? playMs_ : kPausedMs;
    }
    return playMs_;
}

bool FramePacer::due(double nowMs, Scene scene) {
    const double interval = intervalMs(nowMs, scene);
    if (lastMs_ >= 0.0 && interval > 0.0 && nowMs - lastMs_ < interval - kSlackMs) return false;
    lastMs_ = nowMs;
    return true;
}

} // namespace app
