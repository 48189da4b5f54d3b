#include "AudioTestClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

using eng::AudioListener;
using eng::AudioSource;
using eng::VoiceState;

// An engine with the silent backend and an empty scene, stepped at 60 frames per second.
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        silent = eng::AudioSystem::install(engine).silentBackend();
        ASSERT_NE(silent, nullptr);
        silent->setMixing(true); // these tests read what plays
        engine.scenes().addScene("Test", [](eng::Scene&) {});
        engine.scenes().load("Test");
        engine.flush();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0f / 60.0f);
    }
    /// A source on a new object, not playing on start unless asked.
    AudioSource& source(eng::AudioClipPtr clip = nullptr, bool playOnAwake = false) {
        auto& s = engine.createObject("speaker").addComponent<AudioSource>();
        s.setPlayOnAwake(playOnAwake);
        s.setClip(std::move(clip));
        return s;
    }
    eng::Engine engine;
    eng::SilentAudioBackend* silent = nullptr;
    eng::AudioClipPtr second = test::constantClip(0.25f, 48000); // one second
};

TEST_F(AudioSourceTest, OneShotsInTheSameFrameAllPlayAndSum) {
    auto& effects = source();
    effects.setVolume(0.8f);
    effects.playOneShot(second, 1.0f);
    effects.playOneShot(second, 0.5f);
    frames(1);
    ASSERT_EQ(silent->starts().size(), 2u);
    EXPECT_TRUE(silent->starts()[0].params.oneShot);
    EXPECT_EQ(effects.oneShotCount(), 2);
    // The source volume scales the sum of both shots: 0.25 at scale 1 plus 0.125 at scale 0.5 is
    // 0.375, and times 0.8 that gives 0.3.
    EXPECT_FLOAT_EQ(silent->lastPeak(), 0.8f * (0.25f + 0.125f));

    frames(30);
    effects.playOneShot(second); // a later shot does not cut the earlier ones off
    frames(1);
    EXPECT_EQ(effects.oneShotCount(), 3);
    EXPECT_FALSE(effects.isPlaying()); // one-shots are not the source's clip
    // The third shot has already played one frame, so 60 more take it past its one second; the
    // first two ended during the same stretch.
    frames(60);
    EXPECT_EQ(effects.oneShotCount(), 0);
}

TEST_F(AudioSourceTest, PitchTwoPlaysTheClipInHalfTheTime) {
    auto& rifle = source(second);
    rifle.play();
    rifle.playOneShot(second);
    rifle.setPitch(2.0f); // reaches what is already playing
    // At pitch 2 each frame moves 2/60 s through the clip, so 27 frames reach 0.9 s. Four more
    // would reach 1.03 s, beyond the end, which finishes both the clip and the one-shot.
    frames(27);
    EXPECT_TRUE(rifle.isPlaying());
    EXPECT_NEAR(rifle.time(), 0.9f, 1e-4f);
    EXPECT_EQ(rifle.oneShotCount(), 1);
    frames(4);
    EXPECT_FALSE(rifle.isPlaying());
    EXPECT_EQ(rifle.oneShotCount(), 0);
}

TEST_F(AudioSourceTest, ListenerVolumeZeroSilencesWithoutChangingSources) {
    auto& music = source(second);
    music.setLoop(true);
    auto& effects = source();
    music.play();
    AudioListener::setVolume(engine, 0.0f);
    effects.playOneShot(second);
    frames(6);
    EXPECT_EQ(silent->lastPeak(), 0.0f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(effects.oneShotCount(), 1);
    EXPECT_NEAR(music.time(), 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(AudioListener::volume(engine), 0.0f);

    AudioListener::setVolume(engine, 1.0f);
    frames(1);
    // Both voices kept running while muted and are still inside their second, so the restored peak
    // is 0.25 + 0.25.
    EXPECT_FLOAT_EQ(silent->lastPeak(), 0.5f);
}

TEST_F(AudioSourceTest, PauseAndResumeKeepThePosition) {
    auto& music = source(second);
    music.play();
    frames(30);
    music.pause();
    frames(12);
    EXPECT_EQ(music.state(), VoiceState::Paused);
    EXPECT_FALSE(music.isPlaying());
    // Thirty frames make 0.5 s, and the twelve paused ones add nothing.
    EXPECT_NEAR(music.time(), 0.5f, 1e-4f);

    music.play(); // a paused source resumes
    frames(6);
    EXPECT_NEAR(music.time(), 0.6f, 1e-4f);
    music.pause();
    music.unPause();
    EXPECT_TRUE(music.isPlaying());

    AudioListener::setPaused(engine, true); // holds everything, states stay
    frames(12);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.6f, 1e-4f);
    AudioListener::setPaused(engine, false);

    music.stop(); // a stopped source starts from the beginning
    EXPECT_EQ(music.time(), 0.0f);
    music.play();
    frames(3);
    EXPECT_NEAR(music.time(), 0.05f, 1e-4f);
}

TEST_F(AudioSourceTest, PlaysOnStartStopsWhenDisabledAndFreesItsVoicesWhenDestroyed) {
    eng::LogCapture log;
    auto& object = engine.createObject("radio");
    // The object is inactive before the component is added, so clip and loop are in place before
    // playing on start can happen.
    object.setActive(false);
    auto& radio = object.addComponent<AudioSource>();
    radio.setClip(second);
    radio.setLoop(true);
    object.addComponent<AudioSource>(); // plays on start too, but has no clip: nothing to say
    frames(2);
    EXPECT_FALSE(radio.isPlaying());
    object.setActive(true);
    frames(2);
    EXPECT_TRUE(radio.isPlaying());
    object.setActive(false);
    EXPECT_FALSE(radio.isPlaying());
    object.setActive(true);
    EXPECT_TRUE(radio.isPlaying()); // each enabling plays again
    EXPECT_TRUE(log.lines().empty());

    radio.playOneShot(second);
    engine.destroy(object);
    frames(1);
    // Neither the looping clip nor the fresh one-second shot could end within one frame, so an
    // empty voice list means destruction released them.
    EXPECT_TRUE(eng::AudioSystem::of(engine).mixer().voices().empty());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipOrWhileDisabledLogsAndSkips) {
    eng::LogCapture log;
    auto& s = source();
    s.play();
    s.playOneShot(nullptr);
    s.setClip(second);
    s.setEnabled(false);
    s.play();
    frames(1);
    // One line each comes from playing without a clip, the null one-shot, and playing while
    // disabled.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("has no clip"));
    EXPECT_TRUE(log.contains("is disabled"));
    EXPECT_TRUE(silent->starts().empty());
}

TEST_F(AudioSourceTest, ClipAtPointFadesWithDistanceAndRemovesItsObjectWhenDone) {
    engine.createObject("ears").addComponent<AudioListener>();
    AudioSource* at = AudioSource::playClipAtPoint(engine, second, {0.0f, 0.0f, 4.0f}, 0.8f);
    ASSERT_NE(at, nullptr);
    // The handle goes empty when the object is destroyed, whereas the raw pointer would dangle by
    // the end of the test.
    eng::Handle<eng::GameObject> object(&at->gameObject());
    EXPECT_EQ(object->name(), AudioSource::kClipAtPointName);
    EXPECT_EQ(object->transform().position(), (eng::Vec3{0.0f, 0.0f, 4.0f}));
    frames(1);
    EXPECT_FLOAT_EQ(silent->lastPeak(), 0.25f * 0.8f / 4.0f); // full gain within 1 unit

    engine.time().timeScale = 0.0f; // sounds run on real time, so does the clean-up
    // With the earlier frame this makes 60, just the clip's length, so the object must still
    // exist; the three frames after it leave room for the clean-up.
    frames(59);
    EXPECT_TRUE(object);
    frames(3);
    EXPECT_FALSE(object);
    EXPECT_EQ(AudioSource::playClipAtPoint(engine, nullptr, {}, 1.0f), nullptr);
}

} // namespace
