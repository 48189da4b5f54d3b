#include "CombatFeed.h"

#include "platform/core/Engine.h"

void CombatFeed::onCreate() {
    Instance = this;
}

void CombatFeed::EnemyHit(bool head, bool kill) {
    CombatFeed* feed = Instance.get();
    if (!feed) return;
    ++feed->hits;
    if (head) ++feed->headHits;
    feed->lastHit = kindOf(head, kill);
    if (!kill) return;
    ++feed->killingHits;
    if (head) ++feed->headKills;
}

void CombatFeed::RoundFired() {
    if (CombatFeed* feed = Instance.get()) ++feed->roundsFired;
}

void CombatFeed::RoundStruck() {
    if (CombatFeed* feed = Instance.get()) ++feed->roundsStruck;
}

void CombatFeed::EnemyKilled(eng::GameObject& enemy) {
    CombatFeed* feed = Instance.get();
    if (!feed) return;
    feed->lastKilled = &enemy;
    feed->lastKillFrame = feed->engine().time().frameCount;
}

void CombatFeed::PlayerShot(const eng::Vec3& from) {
    CombatFeed* feed = Instance.get();
    if (!feed) return;
    ++feed->shotsTaken;
    feed->lastShotFrom = from;
    feed->recentShotsFrom[static_cast<std::size_t>((feed->shotsTaken - 1) % kShotMemory)] = from;
}

void CombatFeed::TurnedOnPlayer() {
    if (CombatFeed* feed = Instance.get()) ++feed->turnsOnPlayer;
}

bool CombatFeed::killedThisFrame(const eng::GameObject& enemy) const {
    return lastKilled.get() == &enemy && lastKillFrame == engine().time().frameCount;
}
