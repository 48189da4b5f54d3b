#pragma once
// The level catalogue: one record per level of the level scene. At scene start it switches on
// the chosen level's scenery and hands the player rig that level's intro; during the run it
// answers questions about the current level.

#include "LevelData.h"
#include "platform/core/Component.h"

#include <vector>

class LevelManager : public eng::Component {
    ENG_COMPONENT(LevelManager, eng::Component)
  public:
    /// The registered catalogue of the current scene; the last one created wins.
    static inline eng::Handle<LevelManager> _instance;
    /// One record per level, in level order: index i is the level numbered i + 1.
    std::vector<LevelData> levelData;

    /// The registered catalogue, or nullptr.
    static LevelManager* Instance() { return _instance.get(); }

    /// The stored "level" minus 1 (-1 when absent).
    int GetCurrentLevel() const;
    /// Index of the level actually played: the stored one, or 0 when it is not in the catalogue;
    /// -1 for an empty catalogue.
    int PlayedLevel() const;
    /// Root of the current level's scenery.
    eng::GameObject* GetLevelObj() const;
    /// Kills that complete the current level.
    int GetEnemyCount() const;
    /// The current level's time limit, seconds.
    int GetTime() const;
    /// The current level's intro animation for the player rig.
    std::shared_ptr<const eng::AnimatorController> GetPlayerAnimator() const;
    /// Marker of the current level's starting orientation, or nullptr.
    eng::Transform* GetPlayerPosition() const;
    /// The current level's truck units.
    const std::vector<eng::Handle<eng::GameObject>>& GetLevelObjects() const;

    void onCreate() override;
    void onStart() override;

  private:
    // The record played: the current level's, or the first one when the stored level lies
    // outside the table (a fresh install opening the level scene directly, an edited save).
    const LevelData* current() const;

    mutable bool warned_ = false;
};
