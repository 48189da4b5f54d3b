#include "AudioSystem.h"

#include "AudioListener.h"
#include "AudioSource.h"
#include "SilentAudioBackend.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace eng {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, int sampleRate)
    : mixer_(sampleRate) {
    setBackend(std::move(backend));
}

AudioSystem::~AudioSystem() {
    if (backend_) backend_->stop();
}

AudioSystem& AudioSystem::install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    if (AudioSystem* existing = engine.service<AudioSystem>()) {
        if (backend) existing->setBackend(std::move(backend));
        return *existing;
    }
    return engine.addService(std::make_unique<AudioSystem>(std::move(backend)));
}

AudioSystem& AudioSystem::of(Engine& engine) {
    if (AudioSystem* existing = engine.service<AudioSystem>()) return *existing;
    return install(engine);
}

AudioSystem* AudioSystem::find(const Engine& engine) {
    return engine.service<AudioSystem>();
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend must stop before the new one starts: a silent backend clears the mixer's
    // start observer when it stops, which would otherwise wipe the one its successor had just set.
    if (backend_) backend_->stop();
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    backend_->start(mixer_);
}

SilentAudioBackend* AudioSystem::silentBackend() {
    return dynamic_cast<SilentAudioBackend*>(backend_.get());
}

void AudioSystem::setListenerVolume(float volume) {
    mixer_.setListenerVolume(std::clamp(volume, 0.0f, 1.0f));
}

void AudioSystem::afterUpdate(Engine& engine) {
    mixer_.collect();
    std::erase_if(listeners_, [](const Handle<AudioListener>& h) { return !h; });
    if (!listeners_.empty()) {
        const Transform& ears = listeners_.front()->transform();
        mixer_.setListenerPosition(ears.position());
        mixer_.setListenerRight(ears.right());
    }

    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    for (const Handle<AudioSource>& h : sources_) {
        AudioSource& source = *h;
        source.followObject();
        if (source.removeObjectWhenDone_ && !source.sounding() && !source.gameObject().destroying())
            engine.destroy(source.gameObject());
    }
}

void AudioSystem::endFrame(Engine& engine) {
    // Unscaled time keeps sound at normal speed when game time is slowed or stopped.
    backend_->update(engine.time().unscaledDeltaTime);
}

void AudioSystem::addSource(AudioSource& source) {
    Handle<AudioSource> h(&source);
    if (std::find(sources_.begin(), sources_.end(), h) == sources_.end()) sources_.push_back(h);
}

void AudioSystem::removeSource(AudioSource& source) {
    std::erase_if(sources_, [&](const Handle<AudioSource>& h) { return h.get() == &source; });
}

void AudioSystem::addListener(AudioListener& listener) {
    Handle<AudioListener> h(&listener);
    if (std::find(listeners_.begin(), listeners_.end(), h) == listeners_.end())
        listeners_.push_back(h);
}

void AudioSystem::removeListener(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Handle<AudioListener>& h) { return h.get() == &listener; });
}

} // namespace eng
