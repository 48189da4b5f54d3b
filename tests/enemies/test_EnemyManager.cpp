// The wave spawner: waves of 2, 4 and 6 walkers, the 3-second spawn tick, the early end of a
// wave, and the scene setting that turns waves off.

#include "EnemyFixture.h"
#include "enemies/EnemyManager.h"
#include "enemies/WayPoints.h"
#include "enemies/movement.h"

namespace enemytest {
namespace {

class WaveSpawner : public EnemyFixture {
  protected:
    /// A spawner whose template is a still walker (so tests decide when he dies).
    void spawnerScene(bool waves = true, int toGenerate = 0) {
        content = [=, this](eng::Scene& s) {
            eng::GameObject& holder = s.createObject("Paths");
            holder.setTag(WayPoints::kHolderTag);
            auto& w = holder.addComponent<WayPoints>();
            for (int i = 0; i < 6; ++i) {
                w.waypoints.emplace_back(&point(s, "w" + std::to_string(i), {100, 0, 0}));
                w.waypoints2.emplace_back(&point(s, "v" + std::to_string(i), {-100, 0, 0}));
            }
            eng::GameObject& o = s.createObject("Spawner");
            o.transform().setPosition({7, 0, 3});
            auto& spawner = o.addComponent<EnemyManager>();
            spawner.scence2 = !waves;
            spawner.objectsToGenerate = toGenerate;
            spawner.cube = eng::Template("Walker", [this](eng::GameObject& root) {
                root.setTag(movement::kTag);
                root.addComponent<movement>();
                ++spawned;
            });
        };
    }
    EnemyManager& spawner() { return *EnemyManager::Instance(); }
    /// Kills every walker alive now.
    void killAll() {
        for (movement* m : engine.findObjectsOfType<movement>())
            m->Hit2();
    }

    int spawned = 0;
};

TEST_F(WaveSpawner, WavesGrowByTwoOnePerTick) {
    spawnerScene();
    eng::LogCapture log;
    load();
    frames(1);
    EXPECT_EQ(spawned, 1); // the first of a wave at once
    EXPECT_EQ(log.count("new waveeeee"), 1);
    EXPECT_EQ(engine.findObjectsOfType<movement>().front()->transform().position(),
              (eng::Vec3{7, 0, 3}));
    std::vector<int> waveSizes;
    for (int wave = 0; wave < 3; ++wave) {
        run(3.0f * (2 * wave + 2)); // long enough to fill the wave
        waveSizes.push_back(spawner().objectsGenerated);
        killAll();
        frames(1);
    }
    EXPECT_EQ(waveSizes, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(spawner().objectsToGenerate, 8);
    EXPECT_EQ(spawned, 2 + 4 + 6 + 1);
    EXPECT_EQ(log.count("newssssssss"), spawned);
}

TEST_F(WaveSpawner, EarlyDeathStartsTheNextWaveAndDropsTheRest) {
    spawnerScene();
    load();
    frames(1);
    killAll(); // before the tick spawns the second of two
    frames(1);
    EXPECT_EQ(spawner().objectsToGenerate, 4);
    EXPECT_EQ(spawner().objectsGenerated, 1);
    EXPECT_EQ(spawner().deathcount, 0);
    EXPECT_EQ(spawned, 2);
}

TEST_F(WaveSpawner, TheTickRunsOnRegardlessOfWaves) {
    spawnerScene();
    load();
    frames(1);
    run(2.0f);
    killAll(); // the second wave starts with the timer at 2 s
    frames(1);
    ASSERT_EQ(spawned, 2);
    run(1.1f);
    EXPECT_EQ(spawned, 3);
}

TEST_F(WaveSpawner, WavesOffOnlyTheTimerFillsTheScenesNumbers) {
    spawnerScene(false, 3);
    load();
    frames(1);
    EXPECT_EQ(spawned, 0);
    run(20.0f);
    EXPECT_EQ(spawned, 3);
    killAll();
    run(10.0f);
    EXPECT_EQ(spawned, 3);
}

} // namespace
} // namespace enemytest
