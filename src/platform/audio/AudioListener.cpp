/*
 * Passes the listener's settings and its enabled state on to the engine's AudioSystem, which holds
 * them. Setters and onEnable use of(), which yields a system to write to; getters and onDisable
 * use find() and cope with there being none.
 */
#include "AudioListener.h"

#include "AudioSystem.h"

namespace eng {

void AudioListener::setVolume(Engine& engine, float volume) {
    AudioSystem::of(engine).setListenerVolume(volume);
}

float AudioListener::volume(const Engine& engine) {
    const AudioSystem* system = AudioSystem::find(engine);
    return system ? system->listenerVolume() : 1.0f;
}

void AudioListener::setPaused(Engine& engine, bool paused) {
    AudioSystem::of(engine).setListenerPaused(paused);
}

bool AudioListener::paused(const Engine& engine) {
    const AudioSystem* system = AudioSystem::find(engine);
    return system && system->listenerPaused();
}

void AudioListener::onEnable() {
    AudioSystem::of(engine()).addListener(*this);
}

void AudioListener::onDisable() {
    if (AudioSystem* system = AudioSystem::find(engine())) system->removeListener(*this);
}

} // namespace eng
