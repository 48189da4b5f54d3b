#include "AudioSource.h"

#include "AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace eng {

Mixer* AudioSource::mixer() const {
    AudioSystem* system = AudioSystem::find(engine());
    return system ? &system->mixer() : nullptr;
}

VoiceParams AudioSource::params(float volumeScale, bool oneShot) const {
    VoiceParams p;
    p.volume = volume_;
    p.volumeScale = volumeScale;
    p.pitch = pitch_;
    p.loop = oneShot ? false : loop_;
    p.spatial = spatial_;
    p.position = gameObject().transform().position();
    p.minDistance = minDistance_;
    p.maxDistance = maxDistance_;
    p.bus = bus_;
    p.startSeconds = oneShot ? 0.0 : startTime_;
    p.oneShot = oneShot;
    return p;
}

bool AudioSource::mayPlay(const char* what) const {
    if (enabled() && gameObject().activeInHierarchy()) return true;
    Log::warning(std::string("AudioSource on \"") + gameObject().name() + "\" is disabled; " +
                 what + " skipped");
    return false;
}

void AudioSource::pruneShots() const {
    Mixer* m = mixer();
    if (!m) return;
    std::erase_if(shots_, [m](const Shot& s) { return m->state(s.id) == VoiceState::Stopped; });
}

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the same clip again must not interrupt it or lose the pending start position.
    if (clip == clip_) return;
    if (Mixer* m = mixer()) m->stop(voice_);
    voice_ = {};
    startTime_ = 0.0f;
    clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (Mixer* m = mixer()) m->setLoop(voice_, loop);
}

void AudioSource::setVolume(float volume) {
    volume_ = math::clamp01(volume);
    if (Mixer* m = mixer()) {
        m->setVolume(voice_, volume_);
        for (const Shot& s : shots_)
            m->setVolume(s.id, volume_);
    }
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch > 0.0f ? pitch : 0.0f;
    if (Mixer* m = mixer()) {
        m->setPitch(voice_, pitch_);
        for (const Shot& s : shots_)
            m->setPitch(s.id, pitch_);
    }
}

void AudioSource::play() {
    if (!clip_) {
        Log::warning("AudioSource on \"" + gameObject().name() + "\" has no clip to play");
        return;
    }
    if (!mayPlay("play")) return;
    AudioSystem& system = AudioSystem::of(engine());
    Mixer& m = system.mixer();
    // A paused clip goes on from its own position, so startTime_ plays no part here.
    if (m.state(voice_) == VoiceState::Paused) {
        m.setPaused(voice_, false);
        return;
    }
    // Calling play() while the clip sounds restarts it; without this stop the old voice would play
    // on with its id lost.
    m.stop(voice_);
    voice_ = m.play(clip_, params(1.0f, false));
    // The start position counts for one play; the next begins at 0 again.
    startTime_ = 0.0f;
    system.addSource(*this);
}

void AudioSource::pause() {
    Mixer* m = mixer();
    if (!m) return;
    m->setPaused(voice_, true);
    for (const Shot& s : shots_)
        m->setPaused(s.id, true);
}

void AudioSource::unPause() {
    Mixer* m = mixer();
    if (!m) return;
    m->setPaused(voice_, false);
    for (const Shot& s : shots_)
        m->setPaused(s.id, false);
}

void AudioSource::stop() {
    startTime_ = 0.0f;
    Mixer* m = mixer();
    if (!m) return;
    m->stop(voice_);
    voice_ = {};
    for (const Shot& s : shots_)
        m->stop(s.id);
    shots_.clear();
}

VoiceState AudioSource::state() const {
    Mixer* m = mixer();
    return m ? m->state(voice_) : VoiceState::Stopped;
}

float AudioSource::time() const {
    if (state() == VoiceState::Stopped) return startTime_;
    // The mixer exists here, because state() reports Stopped without one.
    return static_cast<float>(mixer()->time(voice_));
}

void AudioSource::setTime(float seconds) {
    float length = clip_ ? clip_->length() : 0.0f;
    // Keeps the position inside the clip: 5 seconds into a 3-second clip becomes 3, and without a
    // clip it is 0.
    float t = std::clamp(seconds, 0.0f, length);
    if (state() != VoiceState::Stopped)
        mixer()->setTime(voice_, t);
    else
        startTime_ = t;
}

bool AudioSource::mayPlayShot(const AudioClipPtr& clip) const {
    if (clip) return mayPlay("one-shot");
    Log::warning("AudioSource on \"" + gameObject().name() + "\" was given no clip to play");
    return false;
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!mayPlayShot(clip)) return;
    startShot(clip, params(volumeScale, true), false);
}

void AudioSource::playOneShotAt(const AudioClipPtr& clip, const Vec3& position, float volumeScale) {
    if (!mayPlayShot(clip)) return;
    VoiceParams p = params(volumeScale, true);
    p.spatial = true;
    p.position = position;
    startShot(clip, p, true);
}

void AudioSource::startShot(const AudioClipPtr& clip, const VoiceParams& p, bool placed) {
    AudioSystem& system = AudioSystem::of(engine());
    pruneShots();
    VoiceId id = system.mixer().play(clip, p);
    if (!id.valid()) return;
    shots_.push_back({id, placed});
    system.addSource(*this);
}

int AudioSource::oneShotCount() const {
    pruneShots();
    return static_cast<int>(shots_.size());
}

AudioSource* AudioSource::playClipAtPoint(Engine& engine, const AudioClipPtr& clip,
                                          const Vec3& position, float volume) {
    if (!clip) return nullptr;
    GameObject& object = engine.createObject(kClipAtPointName);
    object.transform().setPosition(position);
    auto& source = object.addComponent<AudioSource>();
    // play() is called directly below. Left on, this setting would make onStart() call it again
    // and restart the sound.
    source.setPlayOnAwake(false);
    source.setClip(clip);
    source.setVolume(volume);
    source.setSpatial(true);
    source.removeObjectWhenDone_ = true;
    source.play();
    return &source;
}

void AudioSource::onStart() {
    // Set even when nothing plays, since it tells onEnable() that the next enabling is a later
    // one.
    awoken_ = true;
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onEnable() {
    // The first enabling plays from onStart; later ones play here.
    if (awoken_ && playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
    // Stopping also rewinds and drops the one-shots, so enabling again never resumes an old sound.
    stop();
}

void AudioSource::onDestroy() {
    stop();
    if (AudioSystem* system = AudioSystem::find(engine())) system->removeSource(*this);
}

void AudioSource::followObject() {
    if (!spatial_) return;
    Mixer* m = mixer();
    Vec3 p = gameObject().transform().position();
    m->setPosition(voice_, p);
    for (const Shot& s : shots_)
        if (!s.placed) m->setPosition(s.id, p);
}

bool AudioSource::sounding() const {
    // A paused clip or one-shot still counts as sounding, so a pause is not taken for the end.
    return state() != VoiceState::Stopped || oneShotCount() > 0;
}

} // namespace eng
