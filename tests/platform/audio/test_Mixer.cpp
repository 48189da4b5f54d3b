#include "AudioTestClips.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

namespace {

using eng::Mixer;
using eng::VoiceParams;
using eng::VoiceState;

// Mixes `frames` frames and returns the interleaved stereo output.
std::vector<float> mixFrames(Mixer& m, int frames) {
    // Output frame f has its left sample at index 2f and its right at 2f + 1, which the index
    // arithmetic in the tests relies on.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    m.mix(out.data(), frames);
    return out;
}

TEST(AudioClip, RefusesWhatCannotBePlayedAndSilencesBadSamples) {
    struct Case {
        int rate;
        int channels;
        std::size_t samples;
        const char* fragment;
    };
    // Each case breaks a single rule: six samples divide evenly into three channels, so only the
    // channel count is wrong there, while five samples cannot form whole stereo pairs.
    for (const Case& c : {Case{48000, 3, 6, "3 channels"}, Case{0, 1, 4, "sample rate 0"},
                          Case{-5, 1, 4, "sample rate -5"}, Case{48000, 2, 5, "whole stereo"}}) {
        eng::LogCapture log;
        EXPECT_EQ(eng::AudioClip::fromSamples("bad", c.rate, c.channels,
                                              std::vector<float>(c.samples, 0.1f)),
                  nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.fragment)) << c.fragment;
    }

    eng::LogCapture log;
    // Bad samples are replaced by zero rather than dropped, which keeps left and right aligned.
    // Four stereo samples are two frames, and at 100 Hz they last 0.02 s.
    auto clip = eng::AudioClip::fromSamples("nan", 100, 2, {0.5f, NAN, INFINITY, -0.5f});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, 0.0f, 0.0f, -0.5f}));
    EXPECT_EQ(clip->frames(), 2u);
    EXPECT_FLOAT_EQ(clip->length(), 0.02f);
    EXPECT_EQ(log.count("2 non-finite"), 1);
}

TEST(AudioClip, GenerateSamplesTheWaveAtTheRate) {
    // The wave function receives the time in seconds, so returning t makes frame 250 at 1000 Hz
    // hold 0.25.
    auto clip = eng::AudioClip::generate("tone", 1000, 0.5f, [](double t) { return t; });
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), 500u);
    EXPECT_FLOAT_EQ(clip->sample(250, 0), 0.25f);
    EXPECT_FLOAT_EQ(clip->sample(250, 1), 0.25f); // mono reads the same on both sides
}

// Pitch and the clip's own rate both set the step through the clip; the output must be the
// ramp read at that step, and the voice must end exactly when the step passes the last frame.
TEST(Mixer, ResamplesARampAtPitchAndClipRate) {
    struct Case {
        int clipRate;
        float pitch;
    };
    const std::size_t n = 480;
    for (const Case& c : {Case{48000, 1.0f}, Case{48000, 2.0f}, Case{48000, 0.5f},
                          Case{24000, 1.0f}, Case{96000, 0.5f}, Case{44100, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.clipRate) + " Hz at pitch " + std::to_string(c.pitch));
        Mixer m(48000);
        VoiceParams p;
        p.pitch = c.pitch;
        p.volume = Mixer::kLimiterKnee; // the ramp stays where the limiter leaves it alone
        auto id = m.play(test::rampClip(n, c.clipRate), p);
        const double step = c.pitch * c.clipRate / 48000.0;
        const int sounding = static_cast<int>(std::ceil(n / step));

        auto out = mixFrames(m, sounding - 1);
        for (int f = 0; f < sounding - 1; ++f) {
            double pos = f * step;
            if (pos > n - 1) break; // past the last frame the voice holds it
            ASSERT_NEAR(out[2 * f], Mixer::kLimiterKnee * pos / n, 1e-5) << "frame " << f;
            ASSERT_EQ(out[2 * f], out[2 * f + 1]);
        }
        EXPECT_EQ(m.state(id), VoiceState::Playing);
        EXPECT_NEAR(m.time(id), (sounding - 1) * step / c.clipRate, 1e-9);
        mixFrames(m, 1);
        EXPECT_EQ(m.state(id), VoiceState::Stopped);
    }
}

// Sums up to the knee pass untouched; louder sums bend smoothly, stay in order and never pass
// the -1 dBFS ceiling, however many voices pile up.
TEST(Mixer, VoicesSumAndLoudSumsAreSoftLimitedBelowTheCeiling) {
    struct Case {
        std::vector<float> stereoFrame; // one frame of a stereo clip
        int voices;
    };
    float lastOut = 0.0f;
    for (const Case& c : {Case{{0.25f, -0.25f}, 2}, Case{{0.3f, -0.3f}, 2}, Case{{0.5f, -0.5f}, 2},
                          Case{{0.9f, -0.9f}, 2}, Case{{1.0f, -1.0f}, 16}}) {
        SCOPED_TRACE(std::to_string(c.stereoFrame[0]) + " x " + std::to_string(c.voices));
        Mixer m;
        std::vector<float> samples;
        for (int k = 0; k < 100; ++k)
            samples.insert(samples.end(), c.stereoFrame.begin(), c.stereoFrame.end());
        auto clip = eng::AudioClip::fromSamples("s", 48000, 2, samples);
        for (int v = 0; v < c.voices; ++v)
            m.play(clip, {});
        auto out = mixFrames(m, 10);
        float sum = c.stereoFrame[0] * static_cast<float>(c.voices);
        if (sum <= Mixer::kLimiterKnee)
            EXPECT_FLOAT_EQ(out[10], sum);
        else
            EXPECT_LT(out[10], sum);
        EXPECT_GT(out[10], lastOut); // louder in, louder out
        EXPECT_LE(out[10], Mixer::kCeiling);
        EXPECT_FLOAT_EQ(out[11], -out[10]); // symmetric about zero
        lastOut = out[10];
    }
}

TEST(Mixer, VolumesMultiplyAndSpatialVoicesFadeWithDistance) {
    Mixer m;
    VoiceParams p;
    p.volume = 0.5f;
    p.volumeScale = 0.5f;
    m.play(test::constantClip(0.8f, 100), p);
    VoiceParams far;
    far.spatial = true;
    far.minDistance = 2.0f;
    far.position = {0.0f, 0.0f, 8.0f};
    m.play(test::constantClip(0.4f, 100), far); // 8 units ahead, full gain within 2: a quarter
    // (and a little muffled, which a steady level passes once the filter has settled)
    far.position = {0.0f, 0.0f, 600.0f};
    auto culled = m.play(test::constantClip(0.4f, 100), far); // past the far limit: not heard
    m.setListenerVolume(0.5f);
    auto out = mixFrames(m, 40);
    EXPECT_NEAR(out[78], 0.5f * (0.8f * 0.25f + 0.4f * 0.25f), 1e-6f);
    EXPECT_FLOAT_EQ(out[79], out[78]);                // straight ahead is centred
    EXPECT_NEAR(m.time(culled), 40.0 / 48000, 1e-12); // a culled voice still runs on
}

// A voice to one side is louder in that ear; turning the listener round swaps the ears; one
// straight ahead or behind stays centred.
TEST(Mixer, SpatialVoicesPanByWhereTheyAreFromTheListener) {
    struct Case {
        eng::Vec3 position;
        eng::Vec3 listenerRight;
        float side; // -1 straight left, 1 straight right
    };
    for (const Case& c : {Case{{-4, 0, 0}, {1, 0, 0}, -1.0f}, Case{{4, 0, 0}, {1, 0, 0}, 1.0f},
                          Case{{4, 0, 0}, {-1, 0, 0}, -1.0f}, Case{{0, 0, -4}, {1, 0, 0}, 0.0f},
                          Case{{2, 0, 2}, {1, 0, 0}, std::sqrt(0.5f)}}) {
        SCOPED_TRACE(std::to_string(c.position.x) + "," + std::to_string(c.position.z));
        Mixer m;
        m.setListenerPosition({1.0f, 5.0f, 1.0f});
        m.setListenerRight(c.listenerRight);
        VoiceParams p;
        p.spatial = true;
        p.minDistance = 10.0f; // inside it: no fade, no filter, only the pan
        p.position = eng::Vec3{1.0f, 5.0f, 1.0f} + c.position;
        m.play(test::constantClip(0.2f, 100), p); // under the limiter's knee
        auto out = mixFrames(m, 2);
        const auto [left, right] = Mixer::panLaw(c.side);
        EXPECT_NEAR(out[2], 0.2f * left, 1e-6);
        EXPECT_NEAR(out[3], 0.2f * right, 1e-6);
    }
}

// The pan law: equal power at every side, unity both sides when centred, a clear difference
// between the ears for a sound at 90 degrees, growing steadily towards the side.
TEST(Mixer, ThePanLawKeepsPowerAndTellsLeftFromRight) {
    const auto [cl, cr] = Mixer::panLaw(0.0f);
    EXPECT_NEAR(cl, 1.0f, 1e-6f);
    EXPECT_NEAR(cr, 1.0f, 1e-6f);
    float lastDb = 0.0f;
    for (float side : {0.25f, 0.5f, 0.75f, 1.0f}) {
        const auto [l, r] = Mixer::panLaw(side);
        EXPECT_NEAR(l * l + r * r, 2.0f, 1e-5f) << side;
        const auto [ml, mr] = Mixer::panLaw(-side); // mirrored
        EXPECT_NEAR(ml, r, 1e-6f);
        EXPECT_NEAR(mr, l, 1e-6f);
        const float db = 20.0f * std::log10(r / l);
        EXPECT_GT(db, lastDb) << side;
        lastDb = db;
    }
    EXPECT_GT(lastDb, 15.0f) << "a shot from 90 degrees is plainly on one side";
    EXPECT_LT(lastDb, 30.0f) << "and still faintly in the other ear";
    const auto [nl, nr] = Mixer::panLaw(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nl, nr);
}

// Far voices lose their highs, more the farther they are; near ones keep them.
TEST(Mixer, DistanceTakesTheHighsOffFarVoices) {
    EXPECT_EQ(Mixer::distanceCornerHz(5.0f, 8.0f), 0.0f);
    EXPECT_EQ(Mixer::distanceCornerHz(16.0f, 8.0f), 0.0f);
    EXPECT_GT(Mixer::distanceCornerHz(40.0f, 8.0f), Mixer::distanceCornerHz(120.0f, 8.0f));
    EXPECT_EQ(Mixer::distanceCornerHz(1e6f, 8.0f), Mixer::kMuffledHz);
    // Mixed: a clip that flips sign every frame (all highs) comes through a near voice whole
    // and a far one much weaker, centred either way.
    auto level = [](float distance) {
        Mixer m;
        VoiceParams p;
        p.spatial = true;
        p.minDistance = 5.0f;
        p.maxDistance = 1e5f;
        p.position = {0.0f, 0.0f, distance};
        std::vector<float> buzz(4800);
        for (std::size_t i = 0; i < buzz.size(); ++i)
            buzz[i] = i % 2 ? 0.3f : -0.3f; // under the limiter's knee
        m.play(eng::AudioClip::fromSamples("buzz", 48000, 1, std::move(buzz)), p);
        auto out = mixFrames(m, 960);
        float peak = 0.0f;
        for (std::size_t i = 400; i < out.size(); i += 2) {
            peak = std::max(peak, std::fabs(out[i]));
            EXPECT_FLOAT_EQ(out[i], out[i + 1]);
        }
        return peak / (5.0f / std::max(distance, 5.0f)); // the distance fade taken out
    };
    EXPECT_NEAR(level(4.0f), 0.3f, 1e-3f);
    EXPECT_LT(level(200.0f), 0.3f * 0.25f);
}

// The music bus plays under the effects, and dips further while a loud effect sounds, coming
// back up once it has passed.
TEST(Mixer, MusicSitsUnderTheEffectsAndDucksWhileTheySound) {
    Mixer m;
    VoiceParams music;
    music.bus = eng::AudioBus::Music;
    music.loop = true;
    m.play(test::constantClip(0.4f, 4800), music);
    EXPECT_FLOAT_EQ(mixFrames(m, 4)[0], 0.4f * Mixer::kMusicGain);

    m.play(test::constantClip(0.2f, 4800), {}); // 0.1 s of effect
    auto during = mixFrames(m, 2400);
    EXPECT_NEAR(during.back(), 0.2f + 0.4f * Mixer::kMusicGain * Mixer::kMusicDuckGain, 1e-6);
    mixFrames(m, 48000); // a second after the effect
    EXPECT_NEAR(mixFrames(m, 1)[0], 0.4f * Mixer::kMusicGain, 1e-3);
}

TEST(Mixer, TheEffectsVolumeScalesTheEffectsAndLeavesTheMusic) {
    Mixer m;
    VoiceParams music;
    music.bus = eng::AudioBus::Music;
    music.loop = true;
    m.play(test::constantClip(0.4f, 48000), music);
    m.play(test::constantClip(0.02f, 48000), {}); // too quiet to duck the music
    m.setBusVolume(eng::AudioBus::Effects, 0.5f);
    EXPECT_NEAR(mixFrames(m, 4)[0], 0.01f + 0.4f * Mixer::kMusicGain, 1e-6);
    m.setBusVolume(eng::AudioBus::Effects, 0.0f);
    EXPECT_NEAR(mixFrames(m, 4)[0], 0.4f * Mixer::kMusicGain, 1e-6);
    // Out of range: clamped to 0 to 1.
    m.setBusVolume(eng::AudioBus::Effects, 7.0f);
    EXPECT_FLOAT_EQ(m.busVolume(eng::AudioBus::Effects), 1.0f);
    m.setBusVolume(eng::AudioBus::Effects, -1.0f);
    EXPECT_FLOAT_EQ(m.busVolume(eng::AudioBus::Effects), 0.0f);
}

TEST(Mixer, ListenerVolumeZeroSilencesButVoicesRunOn) {
    Mixer m;
    auto id = m.play(test::constantClip(0.5f, 4800), {});
    m.setListenerVolume(0.0f);
    auto out = mixFrames(m, 480);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
    EXPECT_EQ(m.state(id), VoiceState::Playing);
    // Muted mixing still advances the voice: 480 frames at 48000 Hz are 0.01 s.
    EXPECT_NEAR(m.time(id), 0.01, 1e-9);
    m.setListenerVolume(1.0f);
    EXPECT_FLOAT_EQ(mixFrames(m, 1)[0], 0.5f);
}

TEST(Mixer, PausesKeepThePosition) {
    Mixer m;
    auto id = m.play(test::rampClip(4800), {});
    mixFrames(m, 1000);
    m.setPaused(id, true);
    auto silent = mixFrames(m, 500);
    EXPECT_EQ(m.state(id), VoiceState::Paused);
    EXPECT_EQ(silent[0], 0.0f);
    m.setPaused(id, false);
    EXPECT_NEAR(mixFrames(m, 1)[0], 1000.0f / 4800, 1e-6); // resumes where it stopped

    // A listener pause freezes positions but leaves each voice's own state at Playing. The one
    // frame mixed since the resume explains why the next value is 1001 and not 1000.
    m.setListenerPaused(true);
    mixFrames(m, 500);
    EXPECT_EQ(m.state(id), VoiceState::Playing);
    m.setListenerPaused(false);
    EXPECT_NEAR(mixFrames(m, 1)[0], 1001.0f / 4800, 1e-6);
}

TEST(Mixer, LoopingWrapsAndStaleIdsTouchNothing) {
    Mixer m(48000, 1);
    VoiceParams loop;
    loop.loop = true;
    auto looped = m.play(test::rampClip(100), loop);
    auto out = mixFrames(m, 250);
    // Left sample of the last output frame, number 249. After two full passes over 100 frames it
    // reads clip frame 49.
    EXPECT_NEAR(out[2 * 250 - 2], 49.0f / 100, 1e-6);
    m.stop(looped);

    auto first = m.play(test::constantClip(0.1f, 10), {});
    // Twenty frames outlast the ten-frame clip, so its voice has ended before collect() runs.
    mixFrames(m, 20);
    m.collect();
    auto second = m.play(test::constantClip(0.2f, 1000), {}); // reuses the only slot
    m.stop(first);
    m.setVolume(first, 0.0f);
    EXPECT_EQ(m.state(first), VoiceState::Stopped);
    EXPECT_EQ(m.state(second), VoiceState::Playing);
    // The full 0.2 shows that neither the stop nor the zero volume sent through the old id reached
    // the voice now in its slot.
    EXPECT_FLOAT_EQ(mixFrames(m, 1)[0], 0.2f);
}

TEST(Mixer, FullMixerRefusesWithOneLineAndBadParametersAreSafe) {
    eng::LogCapture log;
    Mixer m(48000, 2);
    VoiceParams bad;
    bad.volume = NAN;
    bad.pitch = -3.0f;
    bad.startSeconds = -1.0;
    auto held = m.play(test::constantClip(0.5f, 100), bad);
    auto id = m.play(test::constantClip(0.5f, 100), {});
    EXPECT_FALSE(m.play(test::constantClip(0.5f, 100), {}).valid());
    EXPECT_FALSE(m.play(test::constantClip(0.5f, 100), {}).valid());
    // Two refusals in a row give a single log line, so a full mixer does not flood the log.
    EXPECT_EQ(log.count("voices busy"), 1);
    EXPECT_FALSE(m.play(nullptr, {}).valid());

    m.setPitch(id, INFINITY);
    auto out = mixFrames(m, 10);
    // The NaN volume mutes its voice; the infinite pitch holds the other on its first frame.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.5f; }));
    // A negative pitch does not run the clip backwards and a negative start time counts as the
    // beginning, so the voice stays at zero.
    EXPECT_EQ(m.time(held), 0.0);
    EXPECT_EQ(m.time(id), 0.0);
}

// A backend thread mixes while the main thread starts, changes and stops voices; run under
// the thread sanitizer this shows the hand-over is race-free.
TEST(Mixer, MixesOnAnotherThreadWhileVoicesChange) {
    Mixer m(48000, 16);
    std::atomic<bool> done{false};
    std::atomic<bool> outOfRange{false};
    std::thread backend([&] {
        std::vector<float> buf(256 * 2);
        while (!done) {
            m.mix(buf.data(), 256);
            // Written as a negated range check so that NaN counts as out of range too, since its
            // comparisons are false.
            for (float s : buf)
                if (!(s >= -1.0f && s <= 1.0f)) outOfRange = true;
        }
    });
    auto clip = test::constantClip(0.9f, 300);
    std::vector<eng::VoiceId> ids;
    for (int i = 0; i < 3000; ++i) {
        ids.push_back(m.play(clip, {}));
        m.setPitch(ids.back(), 0.5f + (i % 4));
        // At most eight ids are kept, but eight voices at 0.9 would still sum to 7.2, so the range
        // check depends on the clamp.
        if (ids.size() > 8) {
            m.stop(ids.front());
            ids.erase(ids.begin());
        }
        if (i % 16 == 0) m.collect();
    }
    // The thread uses the local mixer and flags, so it must be joined before they go out of scope.
    done = true;
    backend.join();
    EXPECT_FALSE(outOfRange);
}

} // namespace
