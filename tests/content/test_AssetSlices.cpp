// The sounds and textures made in small parts, as a page without threads makes them between
// frames, come out the same as made in one go.
#include "content/assets/SoundRecipes.h"
#include "content/assets/Sounds.h"
#include "content/assets/Textures.h"

#include <gtest/gtest.h>

namespace {

TEST(AssetSlices, TheMusicMadeInStepsIsTheMusicMadeAtOnceInAFewDozenSmallSteps) {
    content::recipes::MusicRender render;
    int steps = 1;
    while (!render.step())
        ++steps;
    EXPECT_GE(steps, 30);
    EXPECT_LE(steps, 100);
    const std::vector<float> stepped = render.take();
    const std::vector<float> whole = content::recipes::musicLoop();
    ASSERT_EQ(stepped.size(), whole.size());
    EXPECT_TRUE(stepped == whole);
}

TEST(AssetSlices, PartsMadeAheadAreThePartsTheLookUpHandsOut) {
    // Whatever makeSome made before, get() finishes and hands out the same set as build().
    for (int i = 0; i < 5; ++i) {
        content::Textures::makeSome();
        content::Sounds::makeSome();
    }
    const content::Textures& t = content::Textures::get();
    const content::Textures fresh = content::Textures::build();
    ASSERT_TRUE(t.scopeOverlay && t.white && t.coinIcon);
    EXPECT_EQ(t.scopeOverlay->pixels(), fresh.scopeOverlay->pixels());
    EXPECT_EQ(t.coinIcon->pixels(), fresh.coinIcon->pixels());
    EXPECT_TRUE(content::Textures::makeSome()); // all made once handed out
    const content::Sounds& s = content::Sounds::get();
    EXPECT_TRUE(content::Sounds::ready());
    EXPECT_TRUE(content::Sounds::makeSome());
    for (const eng::AudioClipPtr& clip : s.all())
        ASSERT_TRUE(clip);
}

} // namespace
