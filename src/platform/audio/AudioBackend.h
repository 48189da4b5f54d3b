#pragma once
// Where the mixed frames go: a sound device, or nowhere (the silent backend). A backend pulls
// frames from the mixer it is started with until it is stopped.

#include <string>

namespace eng {

class Mixer;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Starts pulling frames from `mixer`, which outlives the backend's use of it. Never fails:
    /// a backend without output still moves the voices on in update().
    virtual void start(Mixer& mixer) = 0;
    /// Stops pulling; the mixer may be destroyed afterwards.
    virtual void stop() = 0;
    /// Once a frame with the real seconds of the frame; backends that pull on their own thread
    /// ignore it.
    virtual void update(float /*realSeconds*/) {}
    /// Short name for log lines and host reports ("silent", "sdl:alsa").
    virtual std::string name() const = 0;
};

} // namespace eng
