#pragma once
// A timeline: keyframed tracks and events over a length in seconds. Content writes them in C++:
//
//     Timeline t;
//     t.length = 6.0f;
//     t.position("Rig", {{0.0f, p0}, {2.0f, p1}});
//     t.alpha("Black", {{0.0f, 1.0f}, {1.0f, 0.0f}});
//     t.event(5.5f, "StartGame");
//
// States of an animator controller and clips of a clip player both play timelines.

#include "Animatable.h"
#include "Track.h"
#include "platform/core/ClassInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// What a timeline does at its end.
enum class WrapMode {
    Once, ///< a clip stops at its end and rewinds; an animator state holds its last frame
    Loop, ///< starts again from 0
    Hold, ///< keeps its last frame and keeps playing
};

/// A call by name, at a time, of an operation of the animated object's components.
struct TimelineEvent {
    float time = 0.0f;
    std::string method;
    CallArg arg;
};

class Timeline {
  public:
    /// Length in seconds; events beyond it fire at the end.
    float length = 0.0f;
    WrapMode wrap = WrapMode::Hold;
    std::vector<Track> tracks;
    /// Events in time order (equal times keep the order they were added in).
    std::vector<TimelineEvent> events;

    /// Local position keys of the object at `path` ("" for the animated object itself).
    Timeline& position(std::string path, std::vector<Keyframe<Vec3>> keys);
    /// Local rotation keys of the object at `path`.
    Timeline& rotation(std::string path, std::vector<Keyframe<Quat>> keys);
    /// Local rotation keys given as Euler angles in degrees; each pair turns the shorter way.
    Timeline& eulerRotation(std::string path, std::vector<Keyframe<Vec3>> keysDeg);
    /// Active-flag keys of the object at `path`; each holds until the next.
    Timeline& active(std::string path, std::vector<Keyframe<bool>> keys);
    /// Keys of a named float property of the Animatable component at `path`.
    Timeline& floatProperty(std::string path, std::string_view property,
                            std::vector<Keyframe<float>> keys);
    /// Opacity keys (0 to 1) of the widget at `path`: fades.
    Timeline& alpha(std::string path, std::vector<Keyframe<float>> keys);
    /// Colour keys (rgba, 0 to 1) of the widget at `path`.
    Timeline& color(std::string path, std::vector<Keyframe<Vec4>> keys);
    /// Calls `method` with `arg` on the animated object when the timeline passes `seconds`.
    Timeline& event(float seconds, std::string method, CallArg arg = {});

    /// Length divided into `seconds`, 0 to 1; 1 for an empty length.
    float normalized(float seconds) const;

  private:
    Timeline& addTrack(Track track);
};

} // namespace eng
