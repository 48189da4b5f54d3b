// A short scene rendered through the mixer with the game's own sounds: the music playing, the
// heaviest rifle fired, an enemy shooting from the left; what comes out keeps its headroom and
// is heard from where it comes from.

#include "content/assets/Sounds.h"
#include "content/scenes/SceneServices.h"
#include "levelplay/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Rendered {
    std::vector<float> samples; // interleaved stereo
    float peak() const {
        float p = 0.0f;
        for (float s : samples)
            p = std::max(p, std::fabs(s));
        return p;
    }
    // Root mean square of one channel (0 left, 1 right).
    float rms(int channel) const {
        double sum = 0.0;
        for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += 2)
            sum += static_cast<double>(samples[i]) * samples[i];
        return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size() / 2)));
    }
};

class SoundMix : public ::testing::Test {
  protected:
    SoundMix() {
        silent = eng::AudioSystem::install(engine).silentBackend();
        silent->setMixing(true);
        engine.scenes().addScene("Mix", [this](eng::Scene& s) {
            sound = &content::addAudioService(s);
            s.createObject("Ears").addComponent<eng::AudioListener>(); // at 0, facing +z
        });
        engine.scenes().load("Mix");
        engine.flush();
    }
    Rendered render(float seconds) {
        Rendered r;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            engine.frame(kFrame);
            const auto& block = silent->lastBlock();
            r.samples.insert(r.samples.end(), block.begin(), block.end());
        }
        return r;
    }
    void withoutMusic() { sound->GetBGMAudioSource()->stop(); }

    eng::Engine engine;
    eng::SilentAudioBackend* silent = nullptr;
    SoundManager* sound = nullptr;
    const content::Sounds& clips = content::Sounds::get();
};

TEST_F(SoundMix, LoudestMomentPeaksAtOrBelowMinusOneDecibel) {
    render(0.5f); // the music is playing
    for (const auto& shot : clips.rifleShots)
        sound->PlaySoundEffect(shot, 1.0f);
    sound->PlaySoundEffect(clips.enemyShot, 1.0f, {-3.0f, 0.0f, 4.0f});
    Rendered r = render(0.6f);
    EXPECT_LE(r.peak(), std::pow(10.0f, -1.0f / 20.0f));
    EXPECT_GT(r.peak(), 0.5f); // limited, not muted
}

TEST_F(SoundMix, EnemyShotOnTheLeftIsLouderOnTheLeftAndQuieterFarAway) {
    render(0.1f);
    withoutMusic();
    sound->PlaySoundEffect(clips.enemyShot, 1.0f, {-40.0f, 0.0f, 10.0f});
    Rendered near = render(0.5f);
    EXPECT_GT(near.rms(0), 2.5f * near.rms(1));

    sound->PlaySoundEffect(clips.enemyShot, 1.0f, {-160.0f, 0.0f, 40.0f});
    Rendered far = render(0.5f);
    EXPECT_GT(far.rms(0), 2.5f * far.rms(1));
    EXPECT_LT(far.rms(0), 0.5f * near.rms(0));
}

TEST_F(SoundMix, MusicIsQuieterThanAShotAndStaysCentred) {
    Rendered music = render(1.0f);
    EXPECT_GT(music.rms(0), 0.01f);
    EXPECT_NEAR(music.rms(0), music.rms(1), 1e-6f);
    withoutMusic();
    sound->PlaySoundEffect(clips.rifleShots[0], 1.0f);
    Rendered shot = render(0.25f);
    EXPECT_GT(shot.peak(), 2.0f * music.peak());
}

} // namespace
