/*
 * Checks a player that runs named clips on an object, alone or blended by weight. The fixture
 * builds a small rifle model whose clips differ in wrap mode and in the parts they move, with Idle
 * as the default. Tests start, fade and stop clips, step the engine and read back weights,
 * normalised times and the positions of the parts. A clip's time has to run at the same rate
 * whatever its weight, since callers wait for marks in it.
 */
#include "AnimFixture.h"
#include "platform/animation/AnimationVisibility.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Log.h"

#include <memory>

namespace {

using eng::Timeline;
using eng::Vec3;
using eng::WrapMode;

Timeline clip(float length, WrapMode wrap) {
    Timeline t;
    t.length = length;
    t.wrap = wrap;
    return t;
}

// Idle and Bolt hold constant, different positions, so a blended position shows the clip weights
// directly. Idle has no track for the magazine, which makes the rest pose count there. Reload has
// no tracks because only its time is read.
class ClipPlayerTest : public animtest::AnimFixture {
  protected:
    // A rifle model: the bolt handle is moved by Idle and Bolt, the magazine only by Bolt.
    void SetUp() override {
        AnimFixture::SetUp();
        gun = &engine.createObject("Gun");
        rec = &gun->addComponent<animtest::Recorder>();
        bolt = &gun->createChild("Bolt");
        mag = &gun->createChild("Mag");
        player = &gun->addComponent<eng::ClipPlayer>();

        Timeline idle = clip(1.0f, WrapMode::Loop);
        idle.position("Bolt", {{0.0f, Vec3(0.0f)}});
        Timeline boltClip = clip(1.0f, WrapMode::Hold);
        boltClip.position("Bolt", {{0.0f, Vec3(1.0f, 0.0f, 0.0f)}});
        boltClip.position("Mag", {{0.0f, Vec3(2.0f, 0.0f, 0.0f)}});
        Timeline shoot = clip(0.2f, WrapMode::Once);
        shoot.position("Bolt", {{0.0f, Vec3(0.0f)}, {0.2f, Vec3(0.0f, 0.0f, -1.0f)}});
        shoot.event(0.2f, "Mark", std::string("shot over"));
        player->addClip("Idle", idle);
        player->addClip("Bolt", boltClip);
        player->addClip("Reload", clip(2.0f, WrapMode::Hold));
        player->addClip("Shoot", shoot);
        player->setDefaultClip("Idle");
    }
    /// Scaled seconds until the clip's normalised time first exceeds `mark`.
    float secondsUntil(const char* name, float mark) {
        const double start = engine.time().time;
        // The limit of 600 frames, 10 s of real time, makes a mark that is never reached show up
        // as a wrong duration instead of an endless loop.
        for (int i = 0; i < 600 && player->normalizedTime(name) <= mark; ++i)
            frames(1);
        return static_cast<float>(engine.time().time - start);
    }

    eng::GameObject* gun = nullptr;
    eng::GameObject* bolt = nullptr;
    eng::GameObject* mag = nullptr;
    animtest::Recorder* rec = nullptr;
    eng::ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, CrossFadeBlendsTracksThenStopsTheOthers) {
    frames(10);
    ASSERT_TRUE(player->isPlaying("Idle")); // the default clip starts by itself

    EXPECT_TRUE(player->crossFade("Bolt", 0.5f));
    run(0.25f);
    // 0.25 s into a 0.5 s fade gives each clip half the weight.
    EXPECT_NEAR(player->weight("Idle"), 0.5f, 1e-4);
    EXPECT_NEAR(player->weight("Bolt"), 0.5f, 1e-4);
    EXPECT_NEAR(bolt->transform().localPosition().x, 0.5f, 1e-4); // half of each clip
    EXPECT_NEAR(mag->transform().localPosition().x, 1.0f, 1e-4);  // half of Bolt, half rest
    // Brings the total to 0.55 s, just past the end of the fade.
    run(0.3f);
    EXPECT_FALSE(player->isPlaying("Idle"));
    EXPECT_FLOAT_EQ(player->weight("Bolt"), 1.0f);
    EXPECT_NEAR(bolt->transform().localPosition().x, 1.0f, 1e-5);
    EXPECT_NEAR(mag->transform().localPosition().x, 2.0f, 1e-5);
}

TEST_F(ClipPlayerTest, NormalisedTimePassesTheMarksTheRifleReads) {
    struct Case {
        const char* clip;
        float fade;
        float mark;
        float expectSeconds;
    };
    const Case cases[] = {
        {"Bolt", 0.5f, 0.35f, 0.35f}, // the case flies out
        {"Bolt", 0.5f, 0.9f, 0.9f},   // a round is chambered
        {"Reload", 0.5f, 0.8f, 1.6f}, // the clip is refilled (2 s clip)
        {"Bolt", 0.0f, 0.9f, 0.9f},   // no fade: a plain play
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " " + std::to_string(c.mark));
        player->play("Idle");
        frames(5);
        player->setDefaultClip(c.clip);
        player->crossFade(c.clip, c.fade);
        // The fade must not slow the clip: 0.35 of the 1 s Bolt takes 0.35 s and 0.8 of the 2 s
        // Reload takes 1.6 s. Time is counted in whole frames, hence the tolerance of one frame.
        EXPECT_NEAR(secondsUntil(c.clip, c.mark), c.expectSeconds, kFrame + 1e-4);
        // Idle is still fading at 0.35 s of a 0.5 s fade, but has stopped by 0.9 s. With no fade
        // it stops at once.
        EXPECT_EQ(player->isPlaying("Idle"), c.expectSeconds < c.fade); // still fading out
        // Stopping rewinds, so the next row that uses Bolt starts from zero.
        player->stop();
    }
    engine.time().timeScale = 0.5f; // the scaled clock drives it
    player->play("Bolt");
    const double realStart = engine.time().realTime;
    secondsUntil("Bolt", 0.35f);
    // At half speed the 0.35 s of clip time takes 0.35 / 0.5 = 0.7 real seconds.
    EXPECT_NEAR(engine.time().realTime - realStart, 0.7, kFrame + 1e-4);
}

TEST_F(ClipPlayerTest, PlayStopsTheOthersAndKeepsAPlayingClipsTime) {
    player->crossFade("Bolt", 0.5f);
    run(0.25f);
    EXPECT_TRUE(player->play("Bolt"));
    // A plain play cuts the running fade short: Idle stops and Bolt jumps from half to full
    // weight.
    EXPECT_FALSE(player->isPlaying("Idle"));
    EXPECT_FLOAT_EQ(player->weight("Bolt"), 1.0f);
    const float before = player->normalizedTime("Bolt");
    player->play("Bolt"); // already playing: no rewind
    EXPECT_FLOAT_EQ(player->normalizedTime("Bolt"), before);

    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->play("Shoot"));
    EXPECT_FLOAT_EQ(player->normalizedTime("Shoot"), 0.0f);
    // Three frames are 0.05 s, a quarter of the clip, so the zero read after stopping comes from a
    // rewind.
    frames(3);
    player->stop("Shoot");
    EXPECT_FALSE(player->isPlaying("Shoot"));
    EXPECT_FLOAT_EQ(player->normalizedTime("Shoot"), 0.0f);
}

TEST_F(ClipPlayerTest, WrapModesAtAndAfterTheEnd) {
    struct Case {
        const char* clip;
        float length;
        float after;
        bool playing;
        float normalized;
    };
    const Case cases[] = {
        {"Shoot", 0.2f, 0.3f, false, 0.0f}, // once: stops and rewinds
        {"Idle", 1.0f, 1.25f, true, 0.25f}, // loop: the current pass
        {"Bolt", 1.0f, 1.5f, true, 1.0f},   // hold: stays on its last frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        player->play(c.clip);
        run(c.after);
        EXPECT_EQ(player->isPlaying(c.clip), c.playing);
        // Two frames of tolerance, divided by the length because the value is normalised: about
        // 0.17 for the 0.2 s Shoot and 0.03 for a 1 s clip.
        EXPECT_NEAR(player->normalizedTime(c.clip), c.normalized, 2 * kFrame / c.length);
        player->stop();
    }
    // The once clip showed its last frame and fired its end event once before stopping.
    player->play("Shoot");
    // Goes far past the 0.2 s end in one step; the final pose has to be written before the clip
    // stops.
    longFrame(1.0f);
    EXPECT_NEAR(bolt->transform().localPosition().z, -1.0f, 1e-5);
    // One entry comes from the Shoot row in the table above and one from this play.
    EXPECT_EQ(rec->names(), (std::vector<std::string>{"shot over", "shot over"}));
}

TEST_F(ClipPlayerTest, NamesAndDefaults) {
    eng::LogCapture log;
    EXPECT_TRUE(player->hasClip("Reload"));
    EXPECT_FALSE(player->hasClip("Inspect"));
    EXPECT_FALSE(player->play("Inspect"));
    EXPECT_FALSE(player->crossFade("Inspect"));
    // Two failed calls with the same name leave a single message.
    EXPECT_EQ(log.count("no clip \"Inspect\""), 1);
    player->setDefaultClip("Missing");
    // An unknown name is refused and the previous default stays.
    EXPECT_EQ(player->defaultClip(), "Idle");

    auto& other = engine.createObject("Label").addComponent<eng::ClipPlayer>();
    other.addClip("move", clip(1.0f, WrapMode::Hold));
    other.setDefaultClip("move");
    other.setPlayAutomatically(false);
    frames(2);
    EXPECT_FALSE(other.isPlaying());
    // Without a name, play() starts the default clip, which automatic playing had left alone.
    EXPECT_TRUE(other.play());
}

// Reports every object as off screen, so a player that asks for visibility has to wait.
class NothingVisible : public eng::AnimationVisibility {
  public:
    bool isVisible(const eng::GameObject&) const override { return false; }
};

TEST_F(ClipPlayerTest, OffScreenPlayersWaitUnlessToldToAnimateAnyway) {
    engine.addService<eng::AnimationVisibility>(std::make_unique<NothingVisible>());
    player->play("Bolt");
    run(0.5f);
    EXPECT_FLOAT_EQ(player->normalizedTime("Bolt"), 0.0f);
    player->setAnimateOffscreen(true);
    run(0.5f);
    // Exactly the second half second: the time spent waiting is not caught up.
    EXPECT_NEAR(player->normalizedTime("Bolt"), 0.5f, 1e-4);
}

} // namespace
