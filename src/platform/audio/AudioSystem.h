#pragma once
// The engine's audio service: the mixer, the backend that plays it, and the bookkeeping that
// ties audio sources and listeners to it each frame. Game code reaches it through the engine
// (AudioSystem::of) or, more often, through AudioSource and AudioListener.

#include "AudioBackend.h"
#include "Mixer.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace eng {

class AudioListener;
class AudioSource;
class Engine;
class SilentAudioBackend;

class AudioSystem : public EngineSystem {
  public:
    /// A system on `backend` (the silent one when null), mixing at `sampleRate` Hz.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr,
                         int sampleRate = Mixer::kDefaultSampleRate);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Registers the engine's audio system on `backend` (silent when null). When one is already
    /// registered it is kept and a given backend replaces its current one.
    static AudioSystem& install(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);
    /// The engine's audio system; a silent one is registered on first use when the host gave
    /// none (hosts install theirs before the first scene).
    static AudioSystem& of(Engine& engine);
    /// The engine's audio system, or nullptr when none is registered.
    static AudioSystem* find(const Engine& engine);

    Mixer& mixer() { return mixer_; }
    AudioBackend& backend() { return *backend_; }
    /// Stops the current backend and plays on `backend` (silent when null) from now on.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// The backend when it is the silent one (tests read what plays), else nullptr.
    SilentAudioBackend* silentBackend();

    /// Global listener volume, 0 to 1; 0 silences every source without changing its state.
    void setListenerVolume(float volume);
    float listenerVolume() const { return mixer_.listenerVolume(); }
    /// Volume of one mixer bus, 0 to 1 (effects or music).
    void setBusVolume(AudioBus bus, float volume) { mixer_.setBusVolume(bus, volume); }
    float busVolume(AudioBus bus) const { return mixer_.busVolume(bus); }
    /// Global listener pause: every voice holds its position, silent, until un-paused.
    void setListenerPaused(bool paused) { mixer_.setListenerPaused(paused); }
    bool listenerPaused() const { return mixer_.listenerPaused(); }

    /// Frees ended voices, follows the listener and spatial sources, removes finished
    /// play-at-point objects.
    void afterUpdate(Engine& engine) override;
    /// Lets the backend move the voices on by the frame's real time.
    void endFrame(Engine& engine) override;

    // --- Called by the components ------------------------------------------------------
    /// Tracks a source that has started a voice; repeated calls are harmless.
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    /// Tracks an enabled listener; the first one tracked is where the scene is heard from.
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);

  private:
    Mixer mixer_; // declared first: the backend stops before the mixer goes
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Handle<AudioSource>> sources_;
    std::vector<Handle<AudioListener>> listeners_;
};

} // namespace eng
