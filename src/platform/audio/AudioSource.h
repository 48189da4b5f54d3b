#pragma once
// A sound emitter on a scene object: one clip that plays, pauses, resumes and stops, plus any
// number of overlapping one-shots. Volume and pitch apply to the clip and the one-shots alike.

#include "AudioClip.h"
#include "Mixer.h"
#include "platform/core/Component.h"

#include <vector>

namespace eng {

class AudioSystem;

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource, Component)
  public:
    /// Name of the temporary object that playClipAtPoint creates.
    static constexpr const char* kClipAtPointName = "AudioAtPoint";

    // --- Settings ----------------------------------------------------------------------
    const AudioClipPtr& clip() const { return clip_; }
    /// Sets the clip that play() plays; a different clip stops the one playing.
    void setClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    /// Gain, 0 to 1; applies at once to the clip and the one-shots that are playing.
    float volume() const { return volume_; }
    void setVolume(float volume);
    /// Speed factor, 0 and up (2 = twice as fast, an octave up); applies at once to all sounds.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    /// Plays the clip on the first step (and on each later enabling); on by default.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    /// Attenuates by distance from the listener; applies to sounds started afterwards.
    bool spatial() const { return spatial_; }
    void setSpatial(bool spatial) { spatial_ = spatial; }
    /// Distance in units within which a spatial sound plays at full gain.
    float minDistance() const { return minDistance_; }
    void setMinDistance(float units) { minDistance_ = units; }
    /// Distance in units beyond which a spatial sound is not heard.
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float units) { maxDistance_ = units; }
    /// The mixer bus of sounds started afterwards (music sits under the effects).
    AudioBus bus() const { return bus_; }
    void setBus(AudioBus bus) { bus_ = bus; }

    // --- Playback ----------------------------------------------------------------------
    /// Plays the clip from the start (or from setTime's position); a paused clip resumes
    /// where it stopped instead. Without a clip, or while disabled, logs one line.
    void play();
    /// Holds the clip and the one-shots where they are.
    void pause();
    /// Resumes a paused clip and one-shots where they stopped.
    void unPause();
    /// Stops the clip and every one-shot; the next play() starts from the beginning.
    void stop();
    /// True while the clip plays (paused is not playing; the listener's pause does not count).
    bool isPlaying() const { return state() == VoiceState::Playing; }
    /// Playing, paused or stopped, for the clip.
    VoiceState state() const;
    /// Position of the clip in seconds.
    float time() const;
    /// Moves the clip to `seconds`; when stopped, the next play() starts there.
    void setTime(float seconds);
    /// Plays `clip` once at volume × `volumeScale` alongside whatever plays; one-shots overlap
    /// and never cut each other off.
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    /// Plays `clip` once as playOneShot does, but heard from world position `position` (in
    /// units, panned and attenuated from the listener), whether or not this source is spatial.
    void playOneShotAt(const AudioClipPtr& clip, const Vec3& position, float volumeScale = 1.0f);
    /// One-shots still playing or paused.
    int oneShotCount() const;
    /// Creates a temporary object at `position` that plays `clip` once at `volume`, spatially,
    /// and removes itself when the sound is over. nullptr for a null clip.
    static AudioSource* playClipAtPoint(Engine& engine, const AudioClipPtr& clip,
                                        const Vec3& position, float volume = 1.0f);

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class AudioSystem;

    Mixer* mixer() const;
    struct Shot {
        VoiceId id;
        bool placed = false; // heard from a point of its own, not from the object
    };

    VoiceParams params(float volumeScale, bool oneShot) const;
    void startShot(const AudioClipPtr& clip, const VoiceParams& p, bool placed);
    bool mayPlay(const char* what) const;
    bool mayPlayShot(const AudioClipPtr& clip) const;
    void pruneShots() const;
    // Called by the audio system each frame.
    void followObject();
    bool sounding() const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playOnAwake_ = true;
    bool spatial_ = false;
    float minDistance_ = 1.0f;
    float maxDistance_ = VoiceParams{}.maxDistance;
    AudioBus bus_ = AudioBus::Effects;

    VoiceId voice_;
    mutable std::vector<Shot> shots_;
    float startTime_ = 0.0f;
    bool awoken_ = false;
    bool removeObjectWhenDone_ = false;
};

} // namespace eng
