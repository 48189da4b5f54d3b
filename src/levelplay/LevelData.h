#pragma once
// The record of one level, set up with the level scene. The scene builds only the level it
// plays: the other levels' records keep their places in the table and hold nothing.

#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace eng {
class AnimatorController;
class GameObject;
} // namespace eng

struct LevelData {
    /// Root of the level's own scenery and enemies; inactive until the catalogue activates it.
    eng::Handle<eng::GameObject> levelObj;
    /// Kills that complete the level.
    int enemyCount = 0;
    /// Time limit, whole seconds.
    int time = 0;
    /// Marker whose local rotation is the aim's starting orientation.
    eng::Handle<eng::GameObject> playerPosition;
    /// The player rig's intro animation for this level.
    std::shared_ptr<const eng::AnimatorController> playerAnimator;
    /// The level's truck units, each with a driving soldier that the intro enables.
    std::vector<eng::Handle<eng::GameObject>> levelObjects;
};
