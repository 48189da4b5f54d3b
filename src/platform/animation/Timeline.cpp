/*
 * Builds a timeline's tracks and events from lists of keys. A track method splits its keys into
 * two parallel lists, times and Vec4 values, and hands the track to addTrack, which sorts it, so
 * keys may be given in any order. eulerRotation and alpha only convert their input and go on
 * through rotation and floatProperty. Events bypass tracks and are put in order as they are
 * inserted.
 */
#include "Timeline.h"

#include <algorithm>

namespace eng {

// Track::sample searches the times by bisection, so a track pushed straight into the public list
// has to be sorted by its owner first.
Timeline& Timeline::addTrack(Track track) {
    track.sortKeys();
    tracks.push_back(std::move(track));
    return *this;
}

Timeline& Timeline::position(std::string path, std::vector<Keyframe<Vec3>> keys) {
    Track t{TrackKind::Position, std::move(path), {}, {}, {}};
    for (auto& k : keys) {
        t.times.push_back(k.time);
        t.values.emplace_back(k.value, 0.0f);
    }
    return addTrack(std::move(t));
}

Timeline& Timeline::rotation(std::string path, std::vector<Keyframe<Quat>> keys) {
    Track t{TrackKind::Rotation, std::move(path), {}, {}, {}};
    for (auto& k : keys) {
        t.times.push_back(k.time);
        // Sampling slerps between the stored values, which needs unit quaternions, so keys of
        // other lengths are normalized here.
        t.values.push_back(trackValue(glm::normalize(k.value)));
    }
    return addTrack(std::move(t));
}

Timeline& Timeline::eulerRotation(std::string path, std::vector<Keyframe<Vec3>> keysDeg) {
    std::vector<Keyframe<Quat>> keys;
    for (auto& k : keysDeg)
        keys.push_back({k.time, math::euler(k.value)});
    return rotation(std::move(path), std::move(keys));
}

Timeline& Timeline::active(std::string path, std::vector<Keyframe<bool>> keys) {
    Track t{TrackKind::Active, std::move(path), {}, {}, {}};
    for (auto& k : keys) {
        t.times.push_back(k.time);
        t.values.emplace_back(k.value ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
    }
    return addTrack(std::move(t));
}

Timeline& Timeline::floatProperty(std::string path, std::string_view property,
                                  std::vector<Keyframe<float>> keys) {
    Track t{TrackKind::Float, std::move(path), std::string(property), {}, {}};
    for (auto& k : keys) {
        t.times.push_back(k.time);
        t.values.emplace_back(k.value, 0.0f, 0.0f, 0.0f);
    }
    return addTrack(std::move(t));
}

Timeline& Timeline::alpha(std::string path, std::vector<Keyframe<float>> keys) {
    return floatProperty(std::move(path), kAnimAlpha, std::move(keys));
}

Timeline& Timeline::color(std::string path, std::vector<Keyframe<Vec4>> keys) {
    Track t{TrackKind::Color, std::move(path), std::string(kAnimColor), {}, {}};
    for (auto& k : keys) {
        t.times.push_back(k.time);
        t.values.push_back(k.value);
    }
    return addTrack(std::move(t));
}

Timeline& Timeline::event(float seconds, std::string method, CallArg arg) {
    // upper_bound finds the first later event, so equal times keep their order: with events at 1,
    // 2 and 3, a new one at 2 goes in just before 3.
    auto at = std::upper_bound(events.begin(), events.end(), seconds,
                               [](float s, const TimelineEvent& e) { return s < e.time; });
    events.insert(at, TimelineEvent{seconds, std::move(method), std::move(arg)});
    return *this;
}

float Timeline::normalized(float seconds) const {
    // With length 6, 1.5 seconds gives 0.25 and 9 seconds gives 1. The test also keeps a zero
    // length from dividing.
    return length > 0.0f ? math::clamp01(seconds / length) : 1.0f;
}

} // namespace eng
