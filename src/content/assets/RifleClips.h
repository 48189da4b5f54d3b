#pragma once
// The clips a rifle's clip player plays, made for each rifle model: "Idle" (a slow breath,
// looping), "Shoot" (the kick and the flash, once), "Bolt" (the bolt or charging handle worked,
// held at its end) and "Reload" (magazine out and in, held at its end). The rifle reads their
// progress: the case flies at 0.35 of the bolt clip, the round is chambered at 0.9, the clip is
// refilled at 0.8 of the reload, so each clip has its part done by then.

#include "platform/animation/ClipPlayer.h"
#include "platform/animation/Timeline.h"

#include <memory>

namespace content {

/// The clip names the rifle plays by default.
struct RifleClipNames {
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kShoot = "Shoot";
    static constexpr const char* kBolt = "Bolt";
    static constexpr const char* kReload = "Reload";
};

/// The four clips of one rifle model, shared by every player that plays them.
struct RifleClips {
    std::shared_ptr<const eng::Timeline> idle;
    std::shared_ptr<const eng::Timeline> shoot;
    std::shared_ptr<const eng::Timeline> bolt;
    std::shared_ptr<const eng::Timeline> reload;
};

/// The clips of rifle model `model` (as built by models::rifle); other numbers log and give
/// model 0's.
const RifleClips& rifleClips(int model);
/// Adds the four clips of `model` to a rifle's clip player under their names, "Idle" the
/// default.
void addRifleClips(eng::ClipPlayer& player, int model);

} // namespace content
