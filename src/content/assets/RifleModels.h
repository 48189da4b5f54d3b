#pragma once
// The five rifles the weapon camera shows, in the shop's order, each its own silhouette:
//   0 "Hunter"    bolt action, wooden stock
//   1 "Marksman"  semi-automatic, black, box magazine
//   2 "Ranger"    bolt action, olive, suppressor
//   3 "Falcon"    semi-automatic bullpup, tan
//   4 "Longshot"  heavy bolt action, muzzle brake, bipod
// Barrel along +z, origin at the trigger. Below the root, a "Kick" pivot carries everything, so
// clips can move the whole gun while the rifle's own sway moves the root:
//
//     Kick
//       Body            stock, receiver, barrel, scope (one mesh)
//       Bolt            bolt or charging handle
//       Magazine
//       ShellPort       ejection port; its right axis points out of it
//       Muzzle
//         MuzzleFlash   hidden until a shot

#include "platform/core/GameObject.h"

namespace content {

/// Number of rifle models.
inline constexpr int kRifleModels = 5;

/// Paths of a rifle's parts below its root.
struct RiflePaths {
    static constexpr const char* kKick = "Kick";
    static constexpr const char* kBody = "Kick/Body";
    static constexpr const char* kBolt = "Kick/Bolt";
    static constexpr const char* kMagazine = "Kick/Magazine";
    static constexpr const char* kShellPort = "Kick/ShellPort";
    static constexpr const char* kMuzzle = "Kick/Muzzle";
    static constexpr const char* kMuzzleFlash = "Kick/Muzzle/MuzzleFlash";
};

/// How a rifle model works and how long its clips take (seconds); its rifle fields should
/// agree (a semi-automatic model wants `SemiAuto` set).
struct RifleLook {
    const char* name;
    bool semiAuto;
    float shootSeconds;
    float boltSeconds;
    float reloadSeconds;
};

/// A rifle's parts as built.
struct RifleBuild {
    eng::GameObject* kick = nullptr;
    eng::GameObject* body = nullptr;
    eng::GameObject* bolt = nullptr;
    eng::GameObject* magazine = nullptr;
    eng::GameObject* shellPort = nullptr;
    eng::GameObject* muzzle = nullptr;
    eng::GameObject* muzzleFlash = nullptr;
};

/// The look of model `model` (0 to kRifleModels - 1); other numbers log and give model 0.
const RifleLook& rifleLook(int model);

namespace models {

/// Builds rifle model `model` below `root`; other numbers log and build model 0.
RifleBuild rifle(eng::GameObject& root, int model);

} // namespace models
} // namespace content
