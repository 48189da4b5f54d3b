#include "SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SilentAudioBackend::start(Mixer& mixer) {
    mixer_ = &mixer;
    scratch_.assign(static_cast<std::size_t>(kChunkFrames) * Mixer::kOutputChannels, 0.0f);
    carry_ = 0.0;
    mixer.setStartObserver([this](const VoiceStart& s) {
        starts_.push_back(s);
        if (starts_.size() > kMaxStarts) starts_.pop_front();
    });
}

void SilentAudioBackend::stop() {
    if (mixer_) mixer_->setStartObserver(nullptr);
    mixer_ = nullptr;
}

void SilentAudioBackend::update(float realSeconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative times.
    if (!mixer_ || !(realSeconds > 0.0f)) {
        lastPeak_ = 0.0f;
        return;
    }
    carry_ += static_cast<double>(realSeconds) * mixer_->sampleRate();
    // At 48000 Hz, 0.0167 s is 801.6 frames: 801 are mixed now and 0.6 is added to the next
    // update, so rounding does not build up.
    double whole = std::floor(carry_);
    carry_ -= whole;
    advanceFrames(static_cast<long>(whole));
}

void SilentAudioBackend::advanceFrames(long frames) {
    lastPeak_ = 0.0f;
    if (!mixer_) return;
    if (!mixing_) {
        lastBlock_.clear();
        if (frames > 0) {
            mixer_->advance(frames);
            framesMixed_ += frames;
        }
        return;
    }
    while (frames > 0) {
        int n = static_cast<int>(std::min<long>(frames, kChunkFrames));
        mixer_->mix(scratch_.data(), n);
        auto used = scratch_.begin() + static_cast<std::ptrdiff_t>(n) * Mixer::kOutputChannels;
        for (auto it = scratch_.begin(); it != used; ++it)
            lastPeak_ = std::max(lastPeak_, std::fabs(*it));
        lastBlock_.assign(scratch_.begin(), used);
        frames -= n;
        framesMixed_ += n;
    }
}

} // namespace eng
