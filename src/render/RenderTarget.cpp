/*
 * Wraps a framebuffer with a colour and a depth-stencil renderbuffer, for drawing without a
 * visible surface. create() replaces any earlier buffers, bind() directs drawing to them, and
 * readPixelsTopDown() copies the result out while the target is still bound. The object owns its
 * GL names, so creation and release need the same context current.
 */
#include "RenderTarget.h"

#include "platform/core/Log.h"

#include <cstring>
#include <string>

namespace eng {

RenderTarget::~RenderTarget() {
    release();
}

bool RenderTarget::create(int width, int height) {
    release();
    if (width <= 0 || height <= 0) return false;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves the default framebuffer bound, whichever one was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("Offscreen framebuffer of " + std::to_string(width) + "x" +
                   std::to_string(height) + " is incomplete");
        // Also keeps the size at 0 by 0, so a failed target cannot pass for one of the requested
        // size.
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is separate GL state: unbind() does not put the old one back.
    glViewport(0, 0, width_, height_);
}

void RenderTarget::unbind() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names let create() and the destructor call this repeatedly.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void readPixelsTopDown(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) {
        rgba.clear();
        return;
    }
    std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    // Rows must follow each other without gaps. An alignment of 8, for example, would pad a
    // 3-pixel row from 12 to 16 bytes and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom up.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards. With height 5, rows 0 and 4 and rows 1 and 3 trade
    // places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

} // namespace eng
