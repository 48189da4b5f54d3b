#include "ShadowFit.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Box sides grow in steps of this many units, so that turning the view does not resize the map
// (and crawl its edges) every frame.
constexpr float kSizeStep = 4.0f;
// Shadow distance: units ahead per unit of 1 / tan(half angle), and its bounds.
constexpr float kDistancePerZoom = 90.0f;
constexpr float kNearestDistance = 120.0f;
constexpr float kFurthestDistance = 340.0f;
// The map's sides turn with the view in steps of this many degrees: its long texels lie along
// the view's depth, where perspective hides them, and between steps the grid holds still.
constexpr float kTurnStepDeg = 5.0f;

float stepUp(float extent) {
    return std::max(kSizeStep, std::ceil(extent / kSizeStep) * kSizeStep);
}
} // namespace

ShadowFit::ShadowFit(const ViewVolume& view, const Vec3& sunDir, int mapSize, float reach) {
    const float len = glm::length(sunDir);
    axisZ_ = len > 1e-6f && std::isfinite(len) ? sunDir / len : Vec3(0.0f, -1.0f, 0.0f);
    const Vec3 side = std::fabs(axisZ_.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 baseX = glm::normalize(glm::cross(side, axisZ_));
    const Vec3 baseY = glm::cross(axisZ_, baseX);
    float turn = 0.0f;
    const Vec3 along = view.forward - axisZ_ * glm::dot(view.forward, axisZ_);
    if (glm::length(along) > 0.2f) {
        const float step = glm::radians(kTurnStepDeg);
        turn = std::round(std::atan2(glm::dot(along, baseY), glm::dot(along, baseX)) / step) * step;
    }
    axisX_ = baseX * std::cos(turn) + baseY * std::sin(turn);
    axisY_ = glm::cross(axisZ_, axisX_);

    min_ = Vec3(1e30f);
    max_ = Vec3(-1e30f);
    for (float d : {view.nearClip, view.farClip}) {
        const Vec3 mid = view.eye + view.forward * d;
        const Vec3 up = view.up * (d * view.tanHalf),
                   right = view.right * (d * view.tanHalf * view.aspect);
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const Vec3 p = toLight(mid + right * sx + up * sy);
                min_ = glm::min(min_, p);
                max_ = glm::max(max_, p);
            }
    }
    // Whole texels only: the map's grid stays put on the world while the view moves.
    const float size = static_cast<float>(std::max(mapSize, 1));
    texels_ = Vec2(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float extent = stepUp(max_[axis] - min_[axis]);
        const float texel = extent / size;
        const float centre = (min_[axis] + max_[axis]) * 0.5f;
        min_[axis] = std::floor((centre - extent * 0.5f) / texel) * texel;
        max_[axis] = min_[axis] + extent;
        texels_[axis] = texel;
    }
    min_.z -= std::max(reach, 0.0f);

    // Light space, then the box onto -1..1 on every axis.
    Mat4 lightView(1.0f);
    for (int c = 0; c < 3; ++c) {
        lightView[c][0] = axisX_[c];
        lightView[c][1] = axisY_[c];
        lightView[c][2] = axisZ_[c];
    }
    Mat4 box(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const float span = std::max(max_[axis] - min_[axis], 1e-3f);
        box[axis][axis] = 2.0f / span;
        box[3][axis] = -(max_[axis] + min_[axis]) / span;
    }
    viewProj_ = box * lightView;
}

Vec3 ShadowFit::toLight(const Vec3& world) const {
    return {glm::dot(world, axisX_), glm::dot(world, axisY_), glm::dot(world, axisZ_)};
}

bool ShadowFit::casts(const Vec3& center, float radius) const {
    const Vec3 p = toLight(center);
    for (int axis = 0; axis < 3; ++axis)
        if (p[axis] + radius < min_[axis] || p[axis] - radius > max_[axis]) return false;
    return true;
}

float ShadowFit::distanceFor(float tanHalf) {
    const float d = kDistancePerZoom / std::max(tanHalf, 1e-3f);
    return std::clamp(d, kNearestDistance, kFurthestDistance);
}

} // namespace eng
