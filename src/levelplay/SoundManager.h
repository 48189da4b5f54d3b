#pragma once
// The game's one audio service: a music source and an effects source. The first service
// created lives for the whole run of the app across scene loads; a later copy (a scene that
// holds its own, loaded again) removes itself before any of its steps can run.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class SoundManager : public eng::Component {
    ENG_COMPONENT(SoundManager, eng::Component)
  public:
    /// The one live audio service; empty until the first one is created.
    static inline eng::Handle<SoundManager> Instance;

    /// Plays the background music; its clip, looping and start-up playing are scene settings.
    eng::Handle<eng::AudioSource> bgmAudioSource;
    /// Plays the effects, each as a one-shot.
    eng::Handle<eng::AudioSource> effectAudioSource;

    /// The music source (the main menu plays, pauses and stops it), or nullptr.
    eng::AudioSource* GetBGMAudioSource() const { return bgmAudioSource.get(); }
    /// Plays `clip` once on the effects source at `volume` (0 to 1); one-shots overlap.
    void PlaySoundEffect(const eng::AudioClipPtr& clip, float volume);
    /// As PlaySoundEffect, heard from world position `from` (panned and fading with distance).
    void PlaySoundEffect(const eng::AudioClipPtr& clip, float volume, const eng::Vec3& from);

    void onCreate() override;
};
