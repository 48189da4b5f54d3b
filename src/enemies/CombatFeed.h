#pragma once
// What the level's screens show of the fighting: every stretch of a player's bullet that struck
// an enemy (a head among what it struck, a kill), the rounds fired and those that struck, and
// every enemy shot that reached the player with the place it came from. The bullet and the
// enemies report here; the screens and the level's stars read it, nothing the game's rules
// decide does. It lives and dies with the level scene.

#include "platform/core/Component.h"

#include <array>

namespace eng {
class Engine;
}

class CombatFeed : public eng::Component {
    ENG_COMPONENT(CombatFeed, eng::Component)
  public:
    /// What one struck stretch did.
    enum class HitKind { Body, Head, Kill, HeadKill };

    /// The level's feed, or empty (reports are then dropped).
    static inline eng::Handle<CombatFeed> Instance;

    /// Stretches that struck an enemy in this run, and what the last one did.
    int hits = 0;
    HitKind lastHit = HitKind::Body;
    /// Stretches that struck a head among what they struck (head shots).
    int headHits = 0;
    /// The enemy taken down last, and the frame it happened in.
    eng::Handle<eng::GameObject> lastKilled;
    std::uint64_t lastKillFrame = 0;
    /// Rounds fired in this run, those of them that struck an enemy, the struck stretches that
    /// took an enemy down and those of them that struck a head.
    int roundsFired = 0;
    int roundsStruck = 0;
    int killingHits = 0;
    int headKills = 0;
    /// Enemy shots that reached the player in this run, and where the last came from (world).
    int shotsTaken = 0;
    eng::Vec3 lastShotFrom{0.0f};
    /// Where the last kShotMemory shots came from: shot n (from 1) at (n - 1) % kShotMemory.
    static constexpr int kShotMemory = 8;
    std::array<eng::Vec3, kShotMemory> recentShotsFrom{};
    /// Times an enemy has turned to fire on the player in this run.
    int turnsOnPlayer = 0;

    /// A bullet's stretch struck a live enemy; `head` when an enemy's head receiver was among
    /// what it struck, `kill` when it took an enemy down.
    static void EnemyHit(bool head, bool kill);
    /// A round has been fired.
    static void RoundFired();
    /// A round has struck its first enemy.
    static void RoundStruck();
    /// A bullet's stretch has just taken `enemy` down (reported before its receivers hear of it).
    static void EnemyKilled(eng::GameObject& enemy);
    /// An enemy shot fired from `from` (world) reached the player.
    static void PlayerShot(const eng::Vec3& from);
    /// An enemy turned to fire on the player.
    static void TurnedOnPlayer();
    /// True when `enemy` was taken down in the frame now running.
    bool killedThisFrame(const eng::GameObject& enemy) const;

    /// The kind of a struck stretch.
    static HitKind kindOf(bool head, bool kill) {
        if (kill) return head ? HitKind::HeadKill : HitKind::Kill;
        return head ? HitKind::Head : HitKind::Body;
    }

    void onCreate() override;
};
