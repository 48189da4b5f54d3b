#pragma once
// Low health is felt: below a share of the player's health the bar pulses with a heartbeat, a
// dark red vignette closes in with each beat and the heart is heard, faster as health falls.
// It stops while the game is paused.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {
class AudioSource;
class Image;
} // namespace eng

namespace hud {

class LowHealthWarning : public eng::Component {
    ENG_COMPONENT(LowHealthWarning, eng::Component)
  public:
    /// Health (of the player's 200) at and below which the warning runs.
    static constexpr int kLowHealth = 60;

    /// The health bar's fill, pulsed.
    eng::Handle<eng::Image> fill;
    /// The vignette over the whole screen.
    eng::Handle<eng::Image> vignette;
    /// One heartbeat and the source that plays it.
    eng::AudioClipPtr heartbeat;
    eng::Handle<eng::AudioSource> source;

    /// Seconds between beats at `health`: slower near the threshold, quicker near none.
    static float beatSeconds(int health);
    /// How much a beat `since` seconds ago still shows, 0 to 1.
    static float pulse(float since);
    /// Beats heard since the start, for tests.
    int beats = 0;

    void onStart() override;
    void onUpdate() override;

  private:
    eng::Vec4 fillColor_{1.0f};
    double nextBeat_ = -1.0;
    double lastBeat_ = -1e9;
};

} // namespace hud
