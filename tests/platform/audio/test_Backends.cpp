#include "AudioTestClips.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

using eng::VoiceState;

TEST(SilentAudioBackend, AdvancesVoicesByRealTimeAndRecordsStarts) {
    eng::Mixer m(1000);
    eng::SilentAudioBackend silent;
    silent.start(m);
    eng::VoiceParams shot;
    shot.oneShot = true;
    shot.volumeScale = 0.5f;
    auto id = m.play(test::constantClip(0.8f, 1000, 1000), shot); // one second

    for (int i = 0; i < 30; ++i)
        silent.update(1.0f / 60.0f);
    EXPECT_EQ(silent.framesMixed(), 500); // fractions of a frame carry over between updates
    EXPECT_NEAR(m.time(id), 0.5, 1e-9);
    EXPECT_EQ(silent.lastPeak(), 0.0f); // nobody asked for the samples
    EXPECT_TRUE(silent.lastBlock().empty());
    silent.setMixing(true);
    silent.update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(silent.lastPeak(), 0.4f);
    silent.update(0.6f);
    EXPECT_EQ(m.state(id), VoiceState::Stopped);

    ASSERT_EQ(silent.starts().size(), 1u);
    EXPECT_EQ(silent.starts()[0].clipName, "constant");
    EXPECT_TRUE(silent.starts()[0].params.oneShot);
    EXPECT_FLOAT_EQ(silent.starts()[0].params.volumeScale, 0.5f);
    silent.stop();
}

// Moving voices on without mixing must leave them exactly where mixing would: same position,
// same end, same wrap of a loop, pitch and clip rate included.
TEST(SilentAudioBackend, AdvancingWithoutSamplesMatchesMixing) {
    eng::Mixer mixed(48000), advanced(48000);
    eng::SilentAudioBackend a, b;
    a.start(mixed);
    a.setMixing(true);
    b.start(advanced);
    std::vector<std::pair<eng::VoiceId, eng::VoiceId>> ids;
    for (auto [pitch, loop] : {std::pair{1.0f, false}, {1.37f, true}, {0.61f, false}}) {
        eng::VoiceParams p;
        p.pitch = pitch;
        p.loop = loop;
        auto clip = test::rampClip(7001, 44100);
        ids.emplace_back(mixed.play(clip, p), advanced.play(clip, p));
    }
    for (long frames : {1L, 333L, 4096L, 2500L, 9000L}) {
        a.advanceFrames(frames);
        b.advanceFrames(frames);
        for (auto [x, y] : ids) {
            EXPECT_EQ(mixed.state(x), advanced.state(y)) << frames;
            EXPECT_NEAR(mixed.time(x), advanced.time(y), 1e-9) << frames;
        }
    }
    EXPECT_EQ(advanced.state(ids[1].second), VoiceState::Playing); // the loop goes on
    EXPECT_EQ(advanced.state(ids[0].second), VoiceState::Stopped);
}

} // namespace
