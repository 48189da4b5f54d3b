#pragma once
// Sums the playing voices into interleaved stereo float frames. The main thread starts, changes
// and stops voices; a backend pulls frames with mix(), possibly from its own thread. One mutex
// guards the voices; mix() never allocates or frees, ended voices are freed by collect() on the
// main thread.
//
// Spatial voices are attenuated by distance and panned by where they are from the listener.
// Music sits on a bus of its own, below the effects and ducked while they sound; the sum goes
// through a soft limiter that keeps every peak at or below kCeiling.

#include "AudioClip.h"
#include "platform/core/MathUtil.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng {

/// Names one voice; reads as stopped once the voice has ended and its slot was reused.
struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a voice
    bool valid() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

enum class VoiceState { Stopped, Playing, Paused };

/// Where a voice is summed: effects at full gain, music under them.
enum class AudioBus : std::uint8_t { Effects, Music };

/// How a voice starts.
struct VoiceParams {
    /// Gain of the voice's owner, 0 and up.
    float volume = 1.0f;
    /// Extra gain of this voice alone (one-shots), 0 and up.
    float volumeScale = 1.0f;
    /// Playback speed factor; 2 plays twice as fast and an octave up. 0 holds the voice.
    float pitch = 1.0f;
    bool loop = false;
    /// Attenuated by distance from the listener when true.
    bool spatial = false;
    /// World position in units (spatial voices).
    Vec3 position{0.0f};
    /// Distance in units within which a spatial voice plays at full gain.
    float minDistance = 1.0f;
    /// Distance in units beyond which a spatial voice is culled; it fades out over the last
    /// fifth of it.
    float maxDistance = 500.0f;
    AudioBus bus = AudioBus::Effects;
    /// Where in the clip to start, in seconds.
    double startSeconds = 0.0;
    /// Started but held until resumed.
    bool paused = false;
    /// Marks one-shots in the started-voice reports; the mix treats them alike.
    bool oneShot = false;
};

/// A started voice, as reported to the start observer.
struct VoiceStart {
    std::string clipName;
    VoiceParams params;
};

/// One voice as seen from outside (tests, diagnostics).
struct VoiceInfo {
    VoiceId id;
    std::string clipName;
    VoiceState state = VoiceState::Stopped;
    /// Position in the clip, in seconds.
    double seconds = 0.0;
    float volume = 0.0f;
    float volumeScale = 0.0f;
    float pitch = 0.0f;
    bool loop = false;
    bool oneShot = false;
};

class Mixer {
  public:
    static constexpr int kOutputChannels = 2;
    static constexpr int kDefaultSampleRate = 48000;
    static constexpr int kDefaultMaxVoices = 64;
    /// Output level up to which the mix passes untouched (-6 dBFS).
    static constexpr float kLimiterKnee = 0.5f;
    /// Level the soft limiter never exceeds (-1 dBFS).
    static constexpr float kCeiling = 0.891251f;
    /// Gain of the music bus against the effects.
    static constexpr float kMusicGain = 0.5f;
    /// Further gain of the music while effects sound loudly.
    static constexpr float kMusicDuckGain = 0.5f;
    /// Share of the quarter turn of the equal-power pan that a voice straight to one side
    /// takes: 1 would silence the far ear, less keeps a little of it (a head's shadow).
    static constexpr float kPanSpread = 0.85f;
    /// Distance, in multiples of a voice's full-gain distance, beyond which it loses its highs,
    /// and the lowest corner it falls to far away (Hz).
    static constexpr float kMuffleFrom = 2.0f;
    static constexpr float kMuffledHz = 1800.0f;

    /// Ear gains {left, right} of a voice at `side` (-1 straight left, 0 centred, 1 straight
    /// right): equal power, so left² + right² is 2 at every side and both are 1 when centred.
    static std::pair<float, float> panLaw(float side);
    /// Corner frequency (Hz) of the low-pass on a voice `distance` away that plays at full gain
    /// within `fullGainDistance`; 0 for no filter.
    static float distanceCornerHz(float distance, float fullGainDistance);

    /// A mixer at `sampleRate` Hz with room for `maxVoices` voices at once.
    explicit Mixer(int sampleRate = kDefaultSampleRate, int maxVoices = kDefaultMaxVoices);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Output rate in Hz.
    int sampleRate() const { return sampleRate_; }
    /// Most voices that can sound at once.
    int maxVoices() const { return static_cast<int>(voices_.size()); }

    // --- Main thread ---------------------------------------------------------------------
    /// Starts a voice; an invalid id for a null clip or when every voice is busy (logged once
    /// until a voice frees up).
    VoiceId play(AudioClipPtr clip, const VoiceParams& params);
    /// Stops a voice and frees it; unknown ids are ignored.
    void stop(VoiceId id);
    /// Holds or resumes a voice, keeping its position.
    void setPaused(VoiceId id, bool paused);
    /// Owner gain of a voice, 0 and up.
    void setVolume(VoiceId id, float volume);
    /// Speed factor of a voice, 0 and up.
    void setPitch(VoiceId id, float pitch);
    void setLoop(VoiceId id, bool loop);
    /// World position of a spatial voice, in units.
    void setPosition(VoiceId id, const Vec3& position);
    /// Moves a voice to `seconds` into its clip (clamped to the clip).
    void setTime(VoiceId id, double seconds);
    /// Playing, paused, or stopped (ended, stopped or never started).
    VoiceState state(VoiceId id) const;
    /// Position of a voice in its clip, in seconds; 0 when stopped.
    double time(VoiceId id) const;
    /// Every voice that is playing or paused.
    std::vector<VoiceInfo> voices() const;
    /// Frees voices that have played to their end; call once a frame.
    void collect();
    /// Called on the main thread for every voice started, after it starts.
    void setStartObserver(std::function<void(const VoiceStart&)> observer);

    /// Gain of everything, 0 and up; 0 silences without touching the voices.
    void setListenerVolume(float volume);
    /// Volume of one bus, 0 to 1 (both start at 1); the listener volume applies on top.
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const;
    float listenerVolume() const;
    /// Holds every voice (silence, no progress) while true.
    void setListenerPaused(bool paused);
    bool listenerPaused() const;
    /// World position of the listener, in units.
    void setListenerPosition(const Vec3& position);
    /// The listener's right-hand direction (unit length), which pans spatial voices.
    void setListenerRight(const Vec3& right);

    // --- Any thread ----------------------------------------------------------------------
    /// Writes `frames` interleaved stereo frames into `out`, within ±kCeiling, and moves the
    /// voices on by as much.
    void mix(float* out, int frames);
    /// Moves the voices on by `frames` frames without computing a sample (runs nobody hears).
    void advance(long frames);

  private:
    enum class Slot : std::uint8_t { Free, Playing, Paused, Ended };
    struct Voice {
        AudioClipPtr clip;
        std::uint32_t generation = 1;
        Slot slot = Slot::Free;
        double position = 0.0; // in clip frames
        VoiceParams params;
        float lowLeft = 0.0f, lowRight = 0.0f; // the distance filter's state
    };
    struct Gains {
        float left = 0.0f;
        float right = 0.0f;
        float lowpass = 1.0f; // one-pole coefficient; 1 passes everything
    };
    // Frames mixed per pass: the size of the bus buffers.
    static constexpr int kChunkFrames = 512;

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    Gains gains(const Voice& v) const;
    double step(const Voice& v) const;
    void advanceVoice(Voice& v, int frames) const;
    void mixVoice(Voice& v, float* out, int frames, Gains g) const;
    void mixChunk(float* out, int frames);

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> effectsBus_;
    std::vector<float> musicBus_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::vector<float> voiceBus_;
    float duck_ = 1.0f;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    Vec3 listenerPosition_{0.0f};
    Vec3 listenerRight_{1.0f, 0.0f, 0.0f};
    bool fullLogged_ = false;
    std::function<void(const VoiceStart&)> observer_;
};

} // namespace eng
