/*
 * Spawns enemies on a timer up to a wave size, and opens a larger wave when deathcount, raised
 * from outside this class, catches up with the spawns.
 */
#include "EnemyManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void EnemyManager::bindMethods(eng::MethodBinder<EnemyManager>& m) {
    m.bind("GenerateWaves", &EnemyManager::GenerateWaves);
    m.bind("GenerateEnemy", &EnemyManager::GenerateEnemy);
}

void EnemyManager::onCreate() {
    instance = this;
}

void EnemyManager::onStart() {
    if (!scence2) GenerateWaves();
}

void EnemyManager::onUpdate() {
    time += engine().time().deltaTime;
    if (time >= kSpawnInterval) {
        GenerateEnemy();
        time = 0.0f;
    }
    if (deathcount >= objectsGenerated && !scence2) GenerateWaves();
}

void EnemyManager::GenerateWaves() {
    // The size must grow before the spawn, or a full wave would block it. From a full wave of 2,
    // the size becomes 4 and the count 3, then 1 for the new wave's first enemy.
    objectsToGenerate += kWaveGrowth;
    GenerateEnemy();
    deathcount = 0;
    objectsGenerated = 1;
    eng::Log::info("new waveeeee");
}

void EnemyManager::GenerateEnemy() {
    if (objectsGenerated >= objectsToGenerate) return;
    objectsGenerated += 1;
    engine().spawn(cube, transform().position(), transform().rotation());
    eng::Log::info("newssssssss");
}
