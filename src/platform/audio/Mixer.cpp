/*
 * Keeps a fixed set of voice slots and sums the playing ones into a stereo buffer. play() takes a
 * slot to Playing or Paused, mixVoice marks it Ended when the clip runs out, and stop() or
 * collect() frees it, though play() may also reuse an Ended slot directly. Giving up a slot raises
 * its generation, so ids handed out earlier stop matching. Private helpers such as find() and
 * mixVoice() take no lock and rely on the caller holding the mutex.
 */
#include "Mixer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Gains and speeds come from game code; a NaN or a negative value must not reach the mix.
float nonNegative(float v) {
    // Infinity is turned into 0 as well, since it would spread through the sums just as NaN does.
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

VoiceParams sanitized(VoiceParams p) {
    p.volume = nonNegative(p.volume);
    p.volumeScale = nonNegative(p.volumeScale);
    p.pitch = nonNegative(p.pitch);
    p.minDistance = nonNegative(p.minDistance);
    if (!std::isfinite(p.startSeconds) || p.startSeconds < 0.0) p.startSeconds = 0.0;
    return p;
}

} // namespace

Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      voices_(static_cast<std::size_t>(std::max(1, maxVoices))) {}

Mixer::Voice* Mixer::find(VoiceId id) {
    // An id resolves only while its generation matches the slot's. An Ended voice that has not
    // been collected is still found, so callers that need a live voice check for that state
    // themselves.
    if (!id.valid() || id.index >= voices_.size()) return nullptr;
    Voice& v = voices_[id.index];
    return v.generation == id.generation && v.slot != Slot::Free ? &v : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

VoiceId Mixer::play(AudioClipPtr clip, const VoiceParams& params) {
    if (!clip) return {};
    VoiceParams p = sanitized(params);
    VoiceId id;
    AudioClipPtr released; // an ended voice's clip is let go outside the lock
    {
        std::lock_guard lock(mutex_);
        // Ended slots count as available too, so a new voice need not wait for the next collect().
        auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) {
            return v.slot == Slot::Free || v.slot == Slot::Ended;
        });
        if (it == voices_.end()) {
            if (!fullLogged_)
                Log::warning("Audio: all " + std::to_string(voices_.size()) + " voices busy, \"" +
                             clip->name() + "\" not played");
            fullLogged_ = true;
            return {};
        }
        Voice& v = *it;
        if (v.slot == Slot::Ended) {
            released = std::move(v.clip);
            // The new generation makes the ended voice's ids stale. On wrap-around 0 is skipped,
            // because an id with generation 0 counts as invalid.
            if (++v.generation == 0) v.generation = 1;
        }
        double frames = static_cast<double>(clip->frames());
        // Positions are in clip frames: 2 s into a 44100 Hz clip is frame 88200. A start past the
        // end is held at the end, where the first mix ends the voice or, if it loops, wraps it to
        // frame 0.
        v.position = std::min(p.startSeconds * clip->sampleRate(), frames);
        v.clip = clip;
        v.params = p;
        v.slot = p.paused ? Slot::Paused : Slot::Playing;
        id = {static_cast<std::uint32_t>(it - voices_.begin()), v.generation};
    }
    // Runs after the lock is released, so the observer can call back into the mixer without
    // deadlocking on the non-recursive mutex.
    if (observer_) observer_({clip->name(), p});
    return id;
}

void Mixer::stop(VoiceId id) {
    AudioClipPtr released;
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    if (!v) return;
    released = std::move(v->clip);
    v->slot = Slot::Free;
    if (++v->generation == 0) v->generation = 1;
    fullLogged_ = false;
    // `released` is declared before the lock, so the clip is let go after unlocking.
}

void Mixer::setPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    // An ended voice stays ended; resuming it would bring back a slot that is waiting to be freed.
    if (!v || v->slot == Slot::Ended) return;
    v->slot = paused ? Slot::Paused : Slot::Playing;
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->params.volume = nonNegative(volume);
}

void Mixer::setPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->params.pitch = nonNegative(pitch);
}

void Mixer::setLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->params.loop = loop;
}

void Mixer::setPosition(VoiceId id, const Vec3& position) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->params.position = position;
}

void Mixer::setTime(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    if (!v || v->slot == Slot::Ended) return;
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    v->position = std::min(seconds * v->clip->sampleRate(), static_cast<double>(v->clip->frames()));
}

VoiceState Mixer::state(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    if (!v) return VoiceState::Stopped;
    switch (v->slot) {
    case Slot::Playing:
        return VoiceState::Playing;
    case Slot::Paused:
        return VoiceState::Paused;
    default:
        return VoiceState::Stopped;
    }
}

double Mixer::time(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    // Between its end and the next collect() a voice still has its clip and position, but reports
    // 0 like any stopped one.
    if (!v || v->slot == Slot::Ended) return 0.0;
    return v->position / v->clip->sampleRate();
}

std::vector<VoiceInfo> Mixer::voices() const {
    std::vector<VoiceInfo> out;
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (v.slot != Slot::Playing && v.slot != Slot::Paused) continue;
        VoiceInfo info;
        info.id = {static_cast<std::uint32_t>(i), v.generation};
        info.clipName = v.clip->name();
        info.state = v.slot == Slot::Playing ? VoiceState::Playing : VoiceState::Paused;
        info.seconds = v.position / v.clip->sampleRate();
        info.volume = v.params.volume;
        info.volumeScale = v.params.volumeScale;
        info.pitch = v.params.pitch;
        info.loop = v.params.loop;
        info.oneShot = v.params.oneShot;
        out.push_back(std::move(info));
    }
    return out;
}

void Mixer::collect() {
    // Declared before the lock so that it is destroyed after it: clips whose last reference is
    // held here are freed without making the mixing thread wait.
    std::vector<AudioClipPtr> released;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.slot != Slot::Ended) continue;
        released.push_back(std::move(v.clip));
        v.slot = Slot::Free;
        if (++v.generation == 0) v.generation = 1;
        fullLogged_ = false;
    }
}

void Mixer::setStartObserver(std::function<void(const VoiceStart&)> observer) {
    // The mutex does not guard the observer, so set it on the same thread that calls play().
    observer_ = std::move(observer);
}

void Mixer::setListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    listenerVolume_ = nonNegative(volume);
}

float Mixer::listenerVolume() const {
    std::lock_guard lock(mutex_);
    return listenerVolume_;
}

void Mixer::setListenerPaused(bool paused) {
    std::lock_guard lock(mutex_);
    listenerPaused_ = paused;
}

bool Mixer::listenerPaused() const {
    std::lock_guard lock(mutex_);
    return listenerPaused_;
}

void Mixer::setListenerPosition(const Vec3& position) {
    std::lock_guard lock(mutex_);
    listenerPosition_ = position;
}

float Mixer::spatialGain(const Voice& v) const {
    if (!v.params.spatial) return 1.0f;
    float d = glm::distance(v.params.position, listenerPosition_);
    if (!std::isfinite(d)) return 0.0f;
    // Full gain up to minDistance, then falling as the inverse of distance: with minDistance 2, a
    // voice 8 units away gets 0.25. Testing d first also keeps 0 / 0 out when both are zero.
    return d <= v.params.minDistance ? 1.0f : v.params.minDistance / d;
}

void Mixer::mixVoice(Voice& v, float* out, int frames, float gain) const {
    const AudioClip& clip = *v.clip;
    const std::size_t n = clip.frames();
    const double end = static_cast<double>(n);
    // Clip frames to advance per output frame, which covers both pitch and rate conversion. A
    // 44100 Hz clip on a 48000 Hz mixer steps 0.91875 at pitch 1 and 1.8375 at pitch 2; pitch 0
    // stays on one frame.
    const double step =
        static_cast<double>(v.params.pitch) * clip.sampleRate() / static_cast<double>(sampleRate_);
    const bool stereo = clip.channels() == 2;
    const bool loop = v.params.loop;
    double pos = v.position;
    for (int f = 0; f < frames; ++f) {
        if (pos >= end) {
            if (!loop || n == 0) {
                v.slot = Slot::Ended;
                break;
            }
            // Keeps the overshoot so the loop stays in time: in a 100-frame clip, position 100.5
            // becomes 0.5. fmod also copes with a step longer than the whole clip.
            pos = std::fmod(pos, end);
        }
        auto i = static_cast<std::size_t>(pos);
        auto t = static_cast<float>(pos - static_cast<double>(i));
        // The frame to blend towards. At position 2.25 the output is frame 2 plus a quarter of the
        // way to frame 3. The last frame blends into frame 0 when looping and otherwise into
        // itself, so no read goes past the clip.
        std::size_t j = i + 1 < n ? i + 1 : (loop ? 0 : i);
        float l = clip.sample(i, 0) + (clip.sample(j, 0) - clip.sample(i, 0)) * t;
        float r = stereo ? clip.sample(i, 1) + (clip.sample(j, 1) - clip.sample(i, 1)) * t : l;
        out[2 * f] += l * gain;
        out[2 * f + 1] += r * gain;
        pos += step;
    }
    if (!loop && pos >= end) v.slot = Slot::Ended; // a voice that reached its end is done now
    v.position = pos;
}

void Mixer::mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kOutputChannels, 0.0f);
    std::lock_guard lock(mutex_);
    // The buffer is already zeroed, so leaving here outputs silence and no voice moves.
    if (listenerPaused_) return;
    for (Voice& v : voices_) {
        if (v.slot != Slot::Playing) continue;
        // Worked out once per call, so a volume or position change is heard from the next block
        // on.
        float gain = v.params.volume * v.params.volumeScale * listenerVolume_ * spatialGain(v);
        mixVoice(v, out, frames, gain);
    }
    // Clamping waits until all voices are summed: 0.7 and 0.7 give 1.4, cut to 1, while 0.7, 0.7
    // and -0.6 give 0.8 untouched.
    for (int s = 0; s < frames * kOutputChannels; ++s)
        out[s] = std::clamp(out[s], -1.0f, 1.0f);
}

} // namespace eng
