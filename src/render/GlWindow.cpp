/*
 * Brings up SDL video, a window and a GL context in that order, and takes them down in reverse.
 * open() starts from a closed state, and its failure paths after video start go through close(),
 * which frees just what was reached. The other calls check for a window first, so they can be made
 * on a closed object.
 */
#include "GlWindow.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace eng {

GlWindow::~GlWindow() {
    close();
}

bool GlWindow::open(const GlWindowConfig& config, std::string& error) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    // Recorded at once, so that close() matches this start with exactly one SDL_QuitSubSystem,
    // even when a later step fails.
    videoInit_ = true;
    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Hidden wins over fullscreen.
    if (config.fullscreen && !config.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Each side falls back on its own: 0 by 600 opens as 1280 by 600.
    int w = config.width > 0 ? config.width : 1280;
    int h = config.height > 0 ? config.height : 720;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               w, h, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // A refused swap interval does not fail open(); vsync_ just stays false.
    vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    fullscreen_ = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return true;
}

// The context goes before the window it was made for, and the video subsystem last. Cleared
// handles make a second call do nothing.
void GlWindow::close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

std::uint32_t GlWindow::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

void GlWindow::drawableSize(int& width, int& height) const {
    // A closed window reports 0 by 0. On high-DPI displays the drawable can have more pixels than
    // the window has screen units.
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::makeCurrent() const {
    if (window_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void GlWindow::swap() const {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool GlWindow::setFullscreen(bool on) {
    if (!window_) return false;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Fullscreen switch refused: ") + SDL_GetError());
        return false;
    }
    // Changed only once SDL has accepted, so a refusal keeps the old state.
    fullscreen_ = on;
    return true;
}

} // namespace eng
