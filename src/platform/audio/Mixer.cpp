#include "Mixer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    p.maxDistance = nonNegative(p.maxDistance);
    if (!std::isfinite(p.startSeconds) || p.startSeconds < 0.0) p.startSeconds = 0.0;
    return p;
}

} // namespace

Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      voices_(static_cast<std::size_t>(std::max(1, maxVoices))),
      effectsBus_(static_cast<std::size_t>(kChunkFrames) * kOutputChannels),
      musicBus_(static_cast<std::size_t>(kChunkFrames) * kOutputChannels),
      voiceBus_(static_cast<std::size_t>(kChunkFrames) * kOutputChannels) {}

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
            if (++v.generation == 0) v.generation = 1;
        }
        double frames = static_cast<double>(clip->frames());
        v.position = std::min(p.startSeconds * clip->sampleRate(), frames);
        v.clip = clip;
        v.params = p;
        v.lowLeft = v.lowRight = 0.0f;
        v.slot = p.paused ? Slot::Paused : Slot::Playing;
        id = {static_cast<std::uint32_t>(it - voices_.begin()), v.generation};
    }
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

void Mixer::setBusVolume(AudioBus bus, float volume) {
    std::lock_guard lock(mutex_);
    (bus == AudioBus::Music ? musicVolume_ : effectsVolume_) = std::min(1.0f, nonNegative(volume));
}

float Mixer::busVolume(AudioBus bus) const {
    std::lock_guard lock(mutex_);
    return bus == AudioBus::Music ? musicVolume_ : effectsVolume_;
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

void Mixer::setListenerRight(const Vec3& right) {
    float len = glm::length(right);
    std::lock_guard lock(mutex_);
    if (std::isfinite(len) && len > 1e-6f) listenerRight_ = right / len;
}

Mixer::Gains Mixer::gains(const Voice& v) const {
    float gain = v.params.volume * v.params.volumeScale * listenerVolume_;
    if (!v.params.spatial || gain <= 0.0f) return {gain, gain};
    Vec3 offset = v.params.position - listenerPosition_;
    float d = glm::length(offset);
    if (!std::isfinite(d)) return {};
    const float near = v.params.minDistance;
    const float far = std::max(v.params.maxDistance, near);
    if (d > far) return {};
    if (d > near) gain *= near / d;
    if (const float fadeFrom = 0.8f * far; d > fadeFrom && far > fadeFrom)
        gain *= std::min(1.0f, (far - d) / (far - fadeFrom));
    // Only the side-to-side part pans; a sound ahead, behind or overhead stays centred.
    float side = d > 1e-4f ? std::clamp(glm::dot(offset, listenerRight_) / d, -1.0f, 1.0f) : 0.0f;
    const auto [left, right] = panLaw(side);
    Gains g{gain * left, gain * right};
    if (const float hz = distanceCornerHz(d, near); hz > 0.0f)
        g.lowpass = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz /
                                    static_cast<float>(sampleRate_));
    return g;
}

std::pair<float, float> Mixer::panLaw(float side) {
    const float s = std::isfinite(side) ? std::clamp(side, -1.0f, 1.0f) : 0.0f;
    const float angle = std::numbers::pi_v<float> * 0.25f * (1.0f + kPanSpread * s);
    return {std::numbers::sqrt2_v<float> * std::cos(angle),
            std::numbers::sqrt2_v<float> * std::sin(angle)};
}

float Mixer::distanceCornerHz(float distance, float fullGainDistance) {
    const float from = std::max(fullGainDistance, 1e-3f) * kMuffleFrom;
    if (!(distance > from)) return 0.0f;
    // An octave of highs lost for each doubling of the distance past the start, from 16 kHz.
    return std::max(16000.0f * from / distance, kMuffledHz);
}

double Mixer::step(const Voice& v) const {
    return static_cast<double>(v.params.pitch) * v.clip->sampleRate() /
           static_cast<double>(sampleRate_);
}

void Mixer::advanceVoice(Voice& v, int frames) const {
    const double end = static_cast<double>(v.clip->frames());
    double pos = v.position + step(v) * frames;
    if (pos >= end) {
        if (!v.params.loop || end <= 0.0) {
            v.slot = Slot::Ended;
            pos = end;
        } else {
            pos -= end * std::floor(pos / end); // once a block, not per sample
        }
    }
    v.position = pos;
}

namespace {

// The branch-free stretch of a voice: every frame reads frames k and k + 1 of the clip. The
// position runs in float relative to `base`, so it never drifts far. Tiles split the work so
// that all but the gathering of the samples vectorises.
template <int Channels>
void mixStretch(const float* clip, std::size_t base, float frac, float step, int count, float* out,
                float gl, float gr) {
    const float* s = clip + base * Channels;
    if (step == 1.0f && frac == 0.0f) {
        for (int f = 0; f < count; ++f) {
            out[2 * f] += s[f * Channels] * gl;
            out[2 * f + 1] += s[f * Channels + Channels - 1] * gr;
        }
        return;
    }
    constexpr int kTile = 64;
    alignas(16) int at[kTile];
    alignas(16) float t[kTile], l0[kTile], l1[kTile], r0[kTile], r1[kTile];
    for (int from = 0; from < count; from += kTile) {
        const int n = std::min(kTile, count - from);
        for (int f = 0; f < n; ++f) {
            float p = frac + step * static_cast<float>(from + f);
            at[f] = static_cast<int>(p);
            t[f] = p - static_cast<float>(at[f]);
        }
        float* o = out + 2 * from;
        if constexpr (Channels == 1) {
            for (int f = 0; f < n; ++f) {
                l0[f] = s[at[f]];
                l1[f] = s[at[f] + 1];
            }
            for (int f = 0; f < n; ++f) {
                float v = l0[f] + (l1[f] - l0[f]) * t[f];
                o[2 * f] += v * gl;
                o[2 * f + 1] += v * gr;
            }
        } else {
            for (int f = 0; f < n; ++f) {
                const float* a = s + at[f] * 2;
                l0[f] = a[0];
                r0[f] = a[1];
                l1[f] = a[2];
                r1[f] = a[3];
            }
            for (int f = 0; f < n; ++f) {
                o[2 * f] += (l0[f] + (l1[f] - l0[f]) * t[f]) * gl;
                o[2 * f + 1] += (r0[f] + (r1[f] - r0[f]) * t[f]) * gr;
            }
        }
    }
}

} // namespace

void Mixer::mixVoice(Voice& v, float* out, int frames, Gains g) const {
    const AudioClip& clip = *v.clip;
    const std::size_t n = clip.frames();
    const double end = static_cast<double>(n);
    const double dstep = step(v);
    const auto fstep = static_cast<float>(dstep);
    const bool stereo = clip.channels() == 2;
    const float* data = clip.samples().data();
    double pos = v.position;
    int f = 0;
    while (f < frames) {
        if (pos >= end) {
            if (!v.params.loop || n == 0) {
                v.slot = Slot::Ended;
                break;
            }
            pos -= end * std::floor(pos / end);
        }
        auto i = static_cast<std::size_t>(pos);
        auto frac = static_cast<float>(pos - static_cast<double>(i));
        // Frames before the position reaches the clip's last frame, where the next one to
        // read is the loop's start or the last frame held.
        int count = 0;
        if (i + 1 < n && dstep > 0.0) {
            double room = (end - 1.0 - pos) / dstep;
            count = static_cast<int>(std::min<double>(std::ceil(room), frames - f));
            // Float rounding must not take the last frame of the stretch past frame n - 2.
            while (count > 0 && i + static_cast<std::size_t>(frac + fstep * (count - 1)) + 1 >= n)
                --count;
        }
        if (count > 0) {
            if (stereo)
                mixStretch<2>(data, i, frac, fstep, count, out + 2 * f, g.left, g.right);
            else
                mixStretch<1>(data, i, frac, fstep, count, out + 2 * f, g.left, g.right);
            f += count;
            pos += dstep * count;
            continue;
        }
        // One frame at the clip's last frame (or a held voice): read it the slow way.
        std::size_t j = i + 1 < n ? i + 1 : (v.params.loop ? 0 : i);
        float l = clip.sample(i, 0) + (clip.sample(j, 0) - clip.sample(i, 0)) * frac;
        float r = stereo ? clip.sample(i, 1) + (clip.sample(j, 1) - clip.sample(i, 1)) * frac : l;
        out[2 * f] += l * g.left;
        out[2 * f + 1] += r * g.right;
        ++f;
        pos += dstep;
    }
    if (!v.params.loop && pos >= end) v.slot = Slot::Ended; // a voice at its end is done now
    v.position = pos;
}

namespace {

// Identity up to the knee, then bends smoothly towards the ceiling without reaching it.
inline float softLimit(float x) {
    constexpr float knee = Mixer::kLimiterKnee;
    constexpr float range = Mixer::kCeiling - Mixer::kLimiterKnee;
    float a = std::fabs(x);
    float over = std::max(a - knee, 0.0f) / range;
    float bent = knee + range * over / (1.0f + over);
    return std::copysign(a > knee ? bent : a, x);
}

constexpr float kSilentGain = 1e-5f;    // below -100 dB a voice only moves on
constexpr float kDuckThreshold = 0.05f; // effects above this push the music down
constexpr float kDuckRelease = 0.08f;   // share of the way back up per chunk (~0.3 s)

} // namespace

void Mixer::mixChunk(float* out, int frames) {
    const auto samples = static_cast<std::size_t>(frames) * kOutputChannels;
    std::fill_n(effectsBus_.begin(), samples, 0.0f);
    std::fill_n(musicBus_.begin(), samples, 0.0f);
    bool music = false;
    for (Voice& v : voices_) {
        if (v.slot != Slot::Playing) continue;
        Gains g = gains(v);
        if (g.left < kSilentGain && g.right < kSilentGain) {
            advanceVoice(v, frames);
            continue;
        }
        bool onMusic = v.params.bus == AudioBus::Music;
        music = music || onMusic;
        float* bus = onMusic ? musicBus_.data() : effectsBus_.data();
        if (g.lowpass >= 1.0f) {
            mixVoice(v, bus, frames, g);
            continue;
        }
        // A far voice loses its highs: mixed alone, filtered, then added.
        std::fill_n(voiceBus_.begin(), samples, 0.0f);
        mixVoice(v, voiceBus_.data(), frames, g);
        for (int f = 0; f < frames; ++f) {
            v.lowLeft += g.lowpass * (voiceBus_[2 * f] - v.lowLeft);
            v.lowRight += g.lowpass * (voiceBus_[2 * f + 1] - v.lowRight);
            bus[2 * f] += v.lowLeft;
            bus[2 * f + 1] += v.lowRight;
        }
    }
    float peak = 0.0f;
    for (std::size_t s = 0; s < samples; ++s) {
        effectsBus_[s] *= effectsVolume_;
        peak = std::max(peak, std::fabs(effectsBus_[s]));
    }
    // The music dips at once under a loud effect and comes back slowly.
    const float from = duck_;
    const float target = peak > kDuckThreshold ? kMusicDuckGain : 1.0f;
    duck_ = target < duck_ ? target : duck_ + (target - duck_) * kDuckRelease;
    if (music) {
        const float ramp = (duck_ - from) / static_cast<float>(frames);
        for (int f = 0; f < frames; ++f) {
            float g = kMusicGain * musicVolume_ * (from + ramp * static_cast<float>(f));
            effectsBus_[2 * f] += musicBus_[2 * f] * g;
            effectsBus_[2 * f + 1] += musicBus_[2 * f + 1] * g;
        }
    }
    for (std::size_t s = 0; s < samples; ++s)
        out[s] = softLimit(effectsBus_[s]);
}

void Mixer::mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::lock_guard lock(mutex_);
    if (listenerPaused_) {
        std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kOutputChannels, 0.0f);
        return;
    }
    for (int done = 0; done < frames; done += kChunkFrames) {
        int n = std::min(kChunkFrames, frames - done);
        mixChunk(out + static_cast<std::ptrdiff_t>(done) * kOutputChannels, n);
    }
}

void Mixer::advance(long frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    if (listenerPaused_) return;
    for (Voice& v : voices_) {
        if (v.slot != Slot::Playing) continue;
        // Whole passes keep a looping voice's position as a mixed run would leave it.
        for (long done = 0; done < frames && v.slot == Slot::Playing; done += kChunkFrames)
            advanceVoice(v, static_cast<int>(std::min<long>(kChunkFrames, frames - done)));
    }
}

} // namespace eng
