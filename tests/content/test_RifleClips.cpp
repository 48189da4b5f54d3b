// The rifle clips: the names the rifle plays, every track finds its part, and the bolt and the
// magazine are where the rifle's progress marks expect them.

#include "AssetFixture.h"
#include "content/assets/RifleClips.h"
#include "content/assets/RifleDesign.h"
#include "content/assets/RifleModels.h"
#include "platform/animation/BoundTimeline.h"
#include "platform/core/Log.h"

namespace {

using eng::Vec3;

class RifleClipsTest : public assettest::AssetFixture {};

// The value of the first track of `kind` on `path`, at a fraction of the clip.
eng::Vec4 at(const eng::Timeline& t, const char* path, eng::TrackKind kind, float fraction) {
    for (const eng::Track& track : t.tracks)
        if (track.path == path && track.kind == kind) return track.sample(fraction * t.length);
    ADD_FAILURE() << "no track on " << path;
    return eng::Vec4(0.0f);
}

TEST_F(RifleClipsTest, PlayersGetTheFourNamedClipsIdleFirst) {
    for (int model = 0; model < content::kRifleModels; ++model) {
        eng::GameObject& root = make("Rifle");
        content::models::rifle(root, model);
        auto& player = root.addComponent<eng::ClipPlayer>();
        content::addRifleClips(player, model);
        for (const char* name : {"Idle", "Shoot", "Bolt", "Reload"})
            EXPECT_TRUE(player.hasClip(name)) << name;
        EXPECT_EQ(player.defaultClip(), "Idle");
    }
}

TEST_F(RifleClipsTest, EveryTrackFindsItsPartOnItsOwnModel) {
    eng::LogCapture log;
    for (int model = 0; model < content::kRifleModels; ++model) {
        eng::GameObject& root = make("Rifle");
        content::models::rifle(root, model);
        const content::RifleClips& c = content::rifleClips(model);
        for (const auto& clip : {c.idle, c.shoot, c.bolt, c.reload}) {
            eng::BoundTimeline bound;
            bound.bind(root, *clip, "rifle");
            EXPECT_EQ(bound.bindings().size(), clip->tracks.size());
        }
    }
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 0);
}

TEST_F(RifleClipsTest, ClipsMoveBoltAndMagazineBeforeTheRifleReadsTheirProgress) {
    for (int model = 0; model < content::kRifleModels; ++model) {
        const content::RifleLook& look = content::rifleLook(model);
        SCOPED_TRACE(look.name);
        const auto& d = content::rifledesign::design(model);
        const content::RifleClips& c = content::rifleClips(model);
        EXPECT_FLOAT_EQ(c.bolt->length, look.boltSeconds);
        EXPECT_FLOAT_EQ(c.reload->length, look.reloadSeconds);
        EXPECT_EQ(c.idle->wrap, eng::WrapMode::Loop);
        EXPECT_EQ(c.shoot->wrap, eng::WrapMode::Once);
        // Held at their ends, so a slow frame cannot skip the progress marks.
        EXPECT_EQ(c.bolt->wrap, eng::WrapMode::Hold);
        EXPECT_EQ(c.reload->wrap, eng::WrapMode::Hold);
        using P = content::RiflePaths;
        // The case flies at 0.35 of the bolt clip: the bolt is open then; at 0.9 it is home.
        const float open = at(*c.bolt, P::kBolt, eng::TrackKind::Position, 0.35f).z;
        EXPECT_NEAR(open, d.boltRest.z - d.boltTravel, 0.01f);
        const Vec3 home(at(*c.bolt, P::kBolt, eng::TrackKind::Position, 0.9f));
        EXPECT_LT(glm::length(home - d.boltRest), 1e-3f);
        // The magazine goes away and is back in its well by 0.8 of the reload.
        EXPECT_LT(at(*c.reload, P::kMagazine, eng::TrackKind::Position, 0.35f).y,
                  d.magRest.y - 0.3f);
        const Vec3 seated(at(*c.reload, P::kMagazine, eng::TrackKind::Position, 0.8f));
        EXPECT_LT(glm::length(seated - d.magRest), 1e-3f);
        EXPECT_GT(at(*c.reload, P::kMagazine, eng::TrackKind::Active, 0.8f).x, 0.5f);
        // The shot flashes at once and is dark again well before the clip ends.
        EXPECT_GT(at(*c.shoot, P::kMuzzleFlash, eng::TrackKind::Active, 0.0f).x, 0.5f);
        EXPECT_LT(at(*c.shoot, P::kMuzzleFlash, eng::TrackKind::Active, 0.5f).x, 0.5f);
    }
}

} // namespace
