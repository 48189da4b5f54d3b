#include "SceneScaler.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Both sides by the same share, so the stretched picture keeps its proportions.
int scaled(int side, float scale) {
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(side) * scale)), 1, side);
}

} // namespace

SceneScaler::Size SceneScaler::begin(int width, int height, float scale) {
    frame_ = {width, height};
    const float s = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.05f, 1.0f);
    size_ = {scaled(width, s), scaled(height, s)};
    scaled_ = size_.width < width || size_.height < height;
    if (!scaled_) {
        size_ = frame_;
        return size_;
    }
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outer_);
    if ((target_.width() != size_.width || target_.height() != size_.height) &&
        !target_.create(size_.width, size_.height)) {
        // No target: the scene goes straight in at full size.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer_));
        scaled_ = false;
        size_ = frame_;
        return size_;
    }
    target_.bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return size_;
}

void SceneScaler::end() {
    if (!scaled_) return;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(outer_));
    glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, frame_.width, frame_.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer_));
    glViewport(0, 0, frame_.width, frame_.height);
}

} // namespace eng
