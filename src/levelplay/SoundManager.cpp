#include "SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

void SoundManager::PlaySoundEffect(const eng::AudioClipPtr& clip, float volume) {
    if (eng::AudioSource* effects = effectAudioSource.get()) effects->playOneShot(clip, volume);
}

void SoundManager::PlaySoundEffect(const eng::AudioClipPtr& clip, float volume,
                                   const eng::Vec3& from) {
    if (eng::AudioSource* effects = effectAudioSource.get())
        effects->playOneShotAt(clip, from, volume);
}

void SoundManager::onCreate() {
    if (!Instance) {
        Instance = this;
        engine().dontDestroyOnLoad(gameObject());
        return;
    }
    // Inactive at once, so that no source of the copy starts its music before it goes.
    gameObject().setActive(false);
    engine().destroy(gameObject());
}
