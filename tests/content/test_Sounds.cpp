// The game's sounds: every clip is playable sound, the loops loop without a seam, the music
// is about a minute.

#include "content/assets/Sounds.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const content::Sounds& sounds() {
    return content::Sounds::get();
}

// Root mean square of count samples starting at from: 0.6 and 0.8 give sqrt((0.36 + 0.64) / 2),
// about 0.71. The range must lie inside s and count must not be zero, as neither is checked.
float rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

TEST(Sounds, EveryClipIsFiniteAudibleMonoWithinFullScale) {
    for (const auto& clip : sounds().all()) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name());
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_TRUE(clip->sampleRate() == 44100 || clip->sampleRate() == 48000);
        // An empty clip must stop here, since rms() divides by the frame count.
        ASSERT_GT(clip->frames(), 0u);
        float peak = 0.0f;
        for (float s : clip->samples()) {
            // Needed before the peak is taken: std::max(peak, NaN) returns peak, so a NaN would
            // otherwise go unnoticed.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.1f);
        // A single click in silence can pass the peak test; the mean level shows there is sound
        // throughout the clip.
        EXPECT_GT(rms(clip->samples(), 0, clip->frames()), 0.01f);
    }
}

TEST(Sounds, LoopsRunOnFromTheirEndIntoTheirStart) {
    for (const auto& clip : sounds().loops()) {
        SCOPED_TRACE(clip->name());
        const auto& s = clip->samples();
        // The step across the seam is no bigger than a sound's ordinary steps...
        double stepSum = 0.0;
        for (std::size_t i = 1; i < s.size(); ++i)
            stepSum += std::abs(s[i] - s[i - 1]);
        const float meanStep = static_cast<float>(stepSum / static_cast<double>(s.size() - 1));
        // The floor of 0.01 serves smooth clips: a mean step of 0.001 would allow only 0.004,
        // while one of 0.005 allows 0.02.
        EXPECT_LE(std::abs(s.front() - s.back()), std::max(4.0f * meanStep, 0.01f));
        // ...and no fade out and in leaves a gap there.
        const std::size_t edge = static_cast<std::size_t>(clip->sampleRate() / 20);
        // Joins the last and first twentieth of a second in the order they are heard when looping:
        // at 44100 Hz, 2205 samples from each side. The clip must be at least that long.
        std::vector<float> seam(s.end() - static_cast<std::ptrdiff_t>(edge), s.end());
        seam.insert(seam.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(edge));
        EXPECT_GT(rms(seam, 0, seam.size()), 0.25f * rms(s, 0, s.size()));
    }
}

TEST(Sounds, MusicIsAboutAMinuteAndQuieterThanTheShots) {
    const auto& s = sounds();
    EXPECT_GE(s.music->length(), 50.0f);
    EXPECT_LE(s.music->length(), 70.0f);
    float musicPeak = 0.0f, shotPeak = 0.0f;
    for (float v : s.music->samples())
        musicPeak = std::max(musicPeak, std::abs(v));
    // Only the first rifle shot is the measure. With a shot peak of 0.9 the music must stay below
    // 0.54.
    for (float v : s.rifleShots[0]->samples())
        shotPeak = std::max(shotPeak, std::abs(v));
    EXPECT_LT(musicPeak, 0.6f * shotPeak);
}

TEST(Sounds, ShotsStrikeAtOnceAndEnemyShotsAreThinner) {
    const auto& s = sounds();
    // Seconds from the start to the loudest sample, comparing absolute values so that a negative
    // swing counts too. Sample 441 at 44100 Hz gives 0.01.
    auto peakTime = [](const eng::AudioClip& c) {
        const auto& v = c.samples();
        auto it = std::max_element(v.begin(), v.end(),
                                   [](float a, float b) { return std::abs(a) < std::abs(b); });
        return static_cast<float>(it - v.begin()) / static_cast<float>(c.sampleRate());
    };
    for (const auto& shot : s.rifleShots) {
        SCOPED_TRACE(shot->name());
        EXPECT_LT(peakTime(*shot), 0.02f);
        EXPECT_LT(shot->length(), 1.5f);
        // Twice the RMS is about 6 dB louder, averaged over each clip's whole length.
        EXPECT_GT(rms(shot->samples(), 0, shot->frames()),
                  2.0f * rms(s.enemyShot->samples(), 0, s.enemyShot->frames()));
    }
}

} // namespace
