/*
 * Checks that one audio service survives scene reloads and that effects can overlap. Further
 * copies, whether from a reloaded scene or spawned during play, must disappear before their own
 * music starts. The backend's list of started voices is the evidence, since a restart would show
 * there as a second entry.
 */
#include "LevelFixture.h"

namespace leveltest {
namespace {

class SoundManagerTest : public LevelFixture {
  protected:
    int startsOf(const std::string& clip) const {
        int n = 0;
        for (const auto& s : audio->starts())
            n += s.clipName == clip ? 1 : 0;
        return n;
    }
};

TEST_F(SoundManagerTest, ASecondServiceLeavesNoTraceAndTheMusicRunsOn) {
    // Set before loadLevel() so that the service gets it, and far longer than the five seconds
    // played here, so the clip cannot run out during the test.
    music = eng::AudioClip::generate("music", 8000, 30.0f, [](double) { return 0.2f; });
    loadLevel();
    SoundManager* first = SoundManager::Instance.get();
    ASSERT_NE(first, nullptr);
    run(2.0f);

    for (int reload = 0; reload < 2; ++reload) {
        engine.scenes().load(Helper::Scenes::Levels); // its own copy of the service comes along
        run(1.0f);
    }
    // A copy spawned in the middle of play goes before its music can start as well.
    eng::Template copy("Sound", [this](eng::GameObject& root) {
        auto& bgm = root.addComponent<eng::AudioSource>();
        // The copy carries the same clip, so if its source started, startsOf("music") would rise
        // to 2.
        bgm.setClip(music);
        root.addComponent<SoundManager>().bgmAudioSource = &bgm;
    });
    engine.spawn(copy, {}, eng::kQuatIdentity);
    run(1.0f);
    EXPECT_EQ(SoundManager::Instance.get(), first);
    EXPECT_EQ(engine.findObjectsOfType<SoundManager>().size(), 1u);
    int services = 0;
    for (eng::GameObject* o : engine.allObjects())
        services += o->getComponent<SoundManager>() ? 1 : 0;
    EXPECT_EQ(services, 1) << "the copies' objects are gone";
    EXPECT_EQ(startsOf("music"), 1) << "never restarted";
    EXPECT_TRUE(first->GetBGMAudioSource()->isPlaying());
    // Playback covers 2 + 1 + 1 + 1 seconds plus about a frame. Music restarted by the last reload
    // or by the spawned copy would stand at about 2 or less.
    EXPECT_NEAR(first->GetBGMAudioSource()->time(), 5.1f, 0.25f);
}

TEST_F(SoundManagerTest, TwoEffectsInOneFrameBothPlay) {
    loadLevel();
    SoundManager& sound = *SoundManager::Instance;
    audio->clearStarts();
    sound.PlaySoundEffect(click, 1.0f);
    sound.PlaySoundEffect(click, 1.0f);
    EXPECT_EQ(startsOf("click"), 2);
    ASSERT_EQ(audio->starts().size(), 2u);
    EXPECT_FLOAT_EQ(audio->starts().back().params.volumeScale, 1.0f);
    // Both play as one-shots on one source, so the second does not cut off the first.
    EXPECT_EQ(sound.effectAudioSource->oneShotCount(), 2);
}

} // namespace
} // namespace leveltest
