#include "Track.h"

#include <algorithm>
#include <numeric>

namespace eng {

Vec4 Track::sample(float seconds) const {
    if (times.empty()) return Vec4(0.0f);
    if (seconds <= times.front()) return values.front();
    if (seconds >= times.back()) return values.back();
    auto next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), seconds) -
                                         times.begin());
    std::size_t prev = next - 1;
    // Between equal keys the value is the key itself: a held pose must not drift by rounding.
    if (kind == TrackKind::Active || values[prev] == values[next]) return values[prev];
    float span = times[next] - times[prev];
    float t = span > 0.0f ? (seconds - times[prev]) / span : 1.0f;
    if (kind == TrackKind::Rotation)
        return trackValue(math::slerp(trackQuat(values[prev]), trackQuat(values[next]), t));
    return values[prev] + (values[next] - values[prev]) * t;
}

bool Track::constant() const {
    return std::all_of(values.begin(), values.end(),
                       [&](const Vec4& v) { return v == values.front(); });
}

void Track::sortKeys() {
    // Sorting indices instead of keys lets one order rearrange both parallel lists.
    std::vector<std::size_t> order(times.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return times[a] < times[b]; });
    std::vector<float> t;
    std::vector<Vec4> v;
    for (std::size_t i : order) {
        t.push_back(times[i]);
        v.push_back(values[i]);
    }
    times = std::move(t);
    values = std::move(v);
}

} // namespace eng
