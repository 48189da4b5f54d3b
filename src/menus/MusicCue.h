#pragma once
// Starts the audio service's music a moment into the first screen, so that the screen shows
// before the music (made on a worker thread) is needed. The moment is on the game clock, so the
// same run starts its music on the same frame.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>

namespace menus {

class MusicCue : public eng::Component {
    ENG_COMPONENT(MusicCue, eng::Component)
  public:
    /// Seconds of game time from the scene's start to the music.
    static constexpr float kDelaySeconds = 0.25f;
    /// The source that plays the game's music, looping.
    eng::Handle<eng::AudioSource> music;
    /// The music's clip, asked for only when it starts: the sounds may still be in the making
    /// when the scene is built.
    std::function<eng::AudioClipPtr()> clip;
    /// Whether the clip can be had without waiting; unset, it always can. Until it can, the
    /// cue waits (a page without threads makes its sounds between frames).
    std::function<bool()> clipReady;

    void onStart() override;
    void onUpdate() override;

  private:
    double startedAt_ = 0.0;
};

} // namespace menus
