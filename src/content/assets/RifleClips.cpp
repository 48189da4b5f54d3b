/*
 * Builds the idle, shoot, bolt and reload timelines of every rifle model and hands them to clip
 * players. Durations come from the model's look, rest positions and travel from its design. The
 * first call of rifleClips builds the whole set, which is then shared as const. Bolt and reload
 * keys are fractions of the clip length, so the moments the rifle waits for keep their place when
 * a duration changes, while the shoot clip mixes fixed seconds with fractions.
 */
#include "RifleClips.h"

#include "RifleDesign.h"
#include "RifleModels.h"

#include <array>

namespace content {
namespace {

using eng::Vec3;

// The kick node rests at zero; the bolt and magazine rest at the design's boltRest and magRest, so
// their keys must start and end there instead.
constexpr Vec3 kRest{0.0f};

// A flash cut short (the gun put away mid-shot) must not hang on into the next clip.
void flashOff(eng::Timeline& t) {
    t.active(RiflePaths::kMuzzleFlash, {{0.0f, false}});
}

eng::Timeline idleClip() {
    eng::Timeline t;
    t.length = 3.0f;
    t.wrap = eng::WrapMode::Loop;
    // The first and last keys match, here and in the position track, so the loop restarts without
    // a jump.
    t.eulerRotation(RiflePaths::kKick, {{0.0f, kRest}, {1.5f, {-0.6f, 0.2f, 0.0f}}, {3.0f, kRest}});
    t.position(RiflePaths::kKick, {{0.0f, kRest}, {1.5f, {0.0f, 0.004f, 0.0f}}, {3.0f, kRest}});
    flashOff(t);
    return t;
}

eng::Timeline shootClip(const RifleLook& look, const rifledesign::Design& d) {
    const float L = look.shootSeconds;
    // Shots longer than 0.4 s kick half as hard again: 0.07 back becomes 0.105, and 7 degrees
    // become 10.5.
    const float heavy = L > 0.4f ? 1.5f : 1.0f;
    eng::Timeline t;
    t.length = L;
    t.wrap = eng::WrapMode::Once;
    // The peak comes at a fixed 0.035 s but the return scales with L, so L must stay above about
    // 0.042 s for the keys to remain in order.
    t.position(RiflePaths::kKick,
               {{0.0f, kRest}, {0.035f, Vec3(0.0f, 0.012f, -0.07f) * heavy}, {L * 0.85f, kRest}});
    t.eulerRotation(RiflePaths::kKick,
                    {{0.0f, kRest}, {0.035f, Vec3(-7.0f, 1.0f, 0.0f) * heavy}, {L * 0.9f, kRest}});
    t.active(RiflePaths::kMuzzleFlash, {{0.0f, true}, {0.05f, false}});
    // Other rifles leave the bolt alone here; boltClip works it after the shot.
    if (look.semiAuto) {
        // The action cycles by itself: the handle snaps back and home.
        const Vec3 back = d.boltRest - Vec3(0.0f, 0.0f, d.boltTravel);
        t.position(RiflePaths::kBolt, {{0.0f, d.boltRest}, {0.03f, back}, {0.08f, d.boltRest}});
    }
    return t;
}

eng::Timeline boltClip(const RifleLook& look, const rifledesign::Design& d) {
    const float L = look.boltSeconds;
    const Vec3 back = d.boltRest - Vec3(0.0f, 0.0f, d.boltTravel);
    eng::Timeline t;
    t.length = L;
    t.wrap = eng::WrapMode::Hold;
    if (d.boltTurns) {
        // Lift, draw back (fully back by 0.33, before the case flies at 0.35), run home, lock;
        // the bolt is home before 0.9, when the round counts as chambered.
        const Vec3 up{0.0f, 0.0f, 65.0f};
        // The turn and the slide must not overlap: the handle is up at 0.12 before the bolt moves
        // at 0.14, and the bolt is home at 0.66 before the handle drops from 0.72. With L = 1.5 s
        // the lift ends at 0.18 s and the pull starts at 0.21 s.
        t.eulerRotation(RiflePaths::kBolt,
                        {{0.0f, kRest}, {0.12f * L, up}, {0.72f * L, up}, {0.84f * L, kRest}});
        t.position(RiflePaths::kBolt, {{0.0f, d.boltRest},
                                       {0.14f * L, d.boltRest},
                                       {0.33f * L, back},
                                       {0.42f * L, back},
                                       {0.66f * L, d.boltRest}});
        t.eulerRotation(RiflePaths::kKick,
                        {{0.0f, kRest}, {0.12f * L, {-4.0f, 0.0f, 12.0f}}, {0.88f * L, kRest}});
    } else {
        // A straight pull without the turn: back by 0.3 and home by 0.5, still ahead of the marks
        // at 0.35 and 0.9.
        t.position(
            RiflePaths::kBolt,
            {{0.0f, d.boltRest}, {0.3f * L, back}, {0.42f * L, back}, {0.5f * L, d.boltRest}});
        t.eulerRotation(RiflePaths::kKick,
                        {{0.0f, kRest}, {0.15f * L, {-3.0f, 0.0f, -14.0f}}, {0.85f * L, kRest}});
    }
    // Shared by both kinds of bolt; like the tilts above, it is back at rest before 0.9.
    t.position(RiflePaths::kKick,
               {{0.0f, kRest}, {0.15f * L, {0.0f, 0.02f, -0.02f}}, {0.85f * L, kRest}});
    flashOff(t);
    return t;
}

eng::Timeline reloadClip(const RifleLook& look, const rifledesign::Design& d) {
    const float L = look.reloadSeconds;
    // Where the old magazine ends its fall; the new one starts from `below`, straight under the
    // well.
    const Vec3 out = d.magRest + Vec3(0.0f, -0.45f, 0.05f);
    const Vec3 below = d.magRest + Vec3(0.0f, -0.4f, 0.0f);
    eng::Timeline t;
    t.length = L;
    t.wrap = eng::WrapMode::Hold;
    // The gun tips over to show the well, the old magazine drops away, a new one comes up and is
    // seated, and the gun comes back: all before 0.8, when the clip is refilled.
    const Vec3 tipped{-12.0f, 0.0f, 25.0f};
    t.eulerRotation(RiflePaths::kKick,
                    {{0.0f, kRest}, {0.15f * L, tipped}, {0.62f * L, tipped}, {0.78f * L, kRest}});
    t.position(RiflePaths::kKick, {{0.0f, kRest},
                                   {0.15f * L, {0.0f, -0.05f, 0.0f}},
                                   {0.64f * L, {0.0f, -0.05f, 0.0f}},
                                   {0.66f * L, {0.0f, -0.035f, 0.01f}}, // the slap that seats it
                                   {0.78f * L, kRest}});
    // One node plays both magazines. It falls to `out` by 0.32, is hidden at 0.33, and waits at
    // `below` until it reappears at 0.45 as the new one. It pauses 0.02 short of its seat at 0.6
    // and closes the gap by 0.65, just before the gun's nudge at 0.66. Move these keys together
    // with the active track, or the change of magazines will show.
    t.position(RiflePaths::kMagazine, {{0.0f, d.magRest},
                                       {0.1f * L, d.magRest},
                                       {0.32f * L, out},
                                       {0.34f * L, below},
                                       {0.45f * L, below},
                                       {0.6f * L, d.magRest + Vec3(0.0f, -0.02f, 0.0f)},
                                       {0.65f * L, d.magRest}});
    t.active(RiflePaths::kMagazine, {{0.0f, true}, {0.33f * L, false}, {0.45f * L, true}});
    flashOff(t);
    return t;
}

RifleClips makeClips(int model) {
    const RifleLook& look = rifleLook(model);
    const rifledesign::Design& d = rifledesign::design(model);
    // The order must follow the fields of RifleClips: all four have the same type, so a swap would
    // still compile.
    return {std::make_shared<const eng::Timeline>(idleClip()),
            std::make_shared<const eng::Timeline>(shootClip(look, d)),
            std::make_shared<const eng::Timeline>(boltClip(look, d)),
            std::make_shared<const eng::Timeline>(reloadClip(look, d))};
}

} // namespace

const RifleClips& rifleClips(int model) {
    // Built once, on the first call, and kept until the program ends, so returned references stay
    // valid.
    static const std::array<RifleClips, kRifleModels> all = [] {
        std::array<RifleClips, kRifleModels> c;
        for (int i = 0; i < kRifleModels; ++i)
            c[static_cast<std::size_t>(i)] = makeClips(i);
        return c;
    }();
    return all[static_cast<std::size_t>(rifledesign::checkedModel(model, "Rifle clips"))];
}

void addRifleClips(eng::ClipPlayer& player, int model) {
    const RifleClips& c = rifleClips(model);
    player.addClip(RifleClipNames::kIdle, c.idle);
    player.addClip(RifleClipNames::kShoot, c.shoot);
    player.addClip(RifleClipNames::kBolt, c.bolt);
    player.addClip(RifleClipNames::kReload, c.reload);
    player.setDefaultClip(RifleClipNames::kIdle);
}

} // namespace content
