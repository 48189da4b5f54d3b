#pragma once
// An SDL window with an OpenGL 3.3 core context: the desktop host's screen, or a hidden one
// that gives offscreen drawing a context under a virtual display.

#include <cstdint>
#include <string>

struct SDL_Window;

namespace eng {

struct GlWindowConfig {
    std::string title = "Longshot";
    /// Window size in screen coordinates.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Never shown: for offscreen drawing.
    bool hidden = false;
    bool resizable = true;
    /// Waits for the display's refresh on each swap when the driver allows it.
    bool vsync = true;
};

class GlWindow {
  public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Opens the window and its context and makes the context current; false with the reason
    /// in `error` (no display, no 3.3 core context).
    bool open(const GlWindowConfig& config, std::string& error);
    /// Destroys the context and the window.
    void close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* sdlWindow() const { return window_; }
    /// SDL's id of the window, for matching window events.
    std::uint32_t windowId() const;
    /// Size of the drawable in pixels.
    void drawableSize(int& width, int& height) const;
    /// Makes this window's context current on the calling thread.
    void makeCurrent() const;
    /// Shows the drawn frame.
    void swap() const;
    /// Switches between desktop fullscreen and a window; false when SDL refuses.
    bool setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    /// True when the swap waits for the display's refresh.
    bool vsync() const { return vsync_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool videoInit_ = false;
};

} // namespace eng
