#pragma once
// The wave spawner: spawns walkers one per 3-second tick in waves that grow by two, and starts
// the next wave as soon as the deaths reported in the current one reach the number spawned.

#include "platform/core/Component.h"
#include "platform/core/Template.h"

class EnemyManager : public eng::Component {
    ENG_COMPONENT(EnemyManager, eng::Component)
  public:
    /// Seconds of the spawn timer's tick.
    static constexpr float kSpawnInterval = 3.0f;
    /// How much each wave grows.
    static constexpr int kWaveGrowth = 2;

    /// The scene's spawner, stored at creation.
    static inline eng::Handle<EnemyManager> instance;

    /// The enemy to spawn, at the spawner's position and rotation.
    eng::Template cube;
    /// Spawn timer, seconds.
    float time = 0.0f;
    /// Enemies spawned in the current wave.
    int objectsGenerated = 0;
    /// Nothing reads it.
    int CurrentWave = 0;
    /// Deaths reported in the current wave; each walker's death adds 1.
    int deathcount = 0;
    /// Size of the current wave.
    int objectsToGenerate = 0;
    /// Waves off: only the timer spawns, up to the scene's own numbers.
    bool scence2 = false;

    /// The scene's spawner, or nullptr.
    static EnemyManager* Instance() { return instance.get(); }
    /// Starts the next wave: two more enemies than the last, the first spawned at once.
    void GenerateWaves();
    /// Spawns one enemy when the current wave is not yet full.
    void GenerateEnemy();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    static void bindMethods(eng::MethodBinder<EnemyManager>& m);
};
