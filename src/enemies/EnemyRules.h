#pragma once
// The pieces every enemy kind shares: the "enemy_state" values, the shared "AddScore" label,
// turning on the player, the fire rhythm, the fire sound, coins and the kill bookkeeping. Each
// kind calls them in its own order.

#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"
#include "platform/kit/Hit_Body.h"
#include "platform/kit/Hit_Head.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace eng {
class Animator;
class Component;
class Engine;
class GameObject;
class Label;
} // namespace eng

namespace rules {

/// The animator's integer parameter that every enemy kind writes.
inline constexpr const char* kEnemyState = "enemy_state";
/// The values of "enemy_state"; no other value is ever written.
inline constexpr int kStateWalking = 1;
inline constexpr int kStateIdle = 2;
inline constexpr int kStateMoving = 3;
inline constexpr int kStateDead = 4;
inline constexpr int kStateShooting = 7;

/// What a bullet does to an enemy, by its two routes. The tag route: the hit points a kind loses
/// when a bullet strikes a collider of its tag (AS_Bullet::route). The receiver route: the kit's
/// hit receivers deal a factor of the bullet's damage to the damage holder (AS_Bullet::process).
inline constexpr const char* kStaticTag = "staticbody";
inline constexpr const char* kDriverTag = "movingbody";
inline constexpr const char* kWalkerTag = "bodyhit";
inline constexpr const char* kParatrooperTag = "paratropers";
struct TagDamage {
    const char* tag;
    int damage;
};
inline constexpr std::array<TagDamage, 4> kTagDamage = {{
    {kStaticTag, 30},
    {kDriverTag, 30},
    {kWalkerTag, 30},
    {kParatrooperTag, 35},
}};
/// A walker's heavier hit (his `Hit2`), hit points.
inline constexpr int kWalkerHeavyHitDamage = 60;
/// The receiver route's factors over the bullet's damage, as the kit applies them.
inline constexpr int kHeadFactor = eng::Hit_Head::kDamageFactor;
inline constexpr int kBodyFactor = eng::Hit_Body::kDamageFactor;

/// The tag route's damage for `tag`; 0 for a tag no enemy carries.
constexpr int tagDamage(std::string_view tag) {
    for (const TagDamage& t : kTagDamage)
        if (tag == t.tag) return t.damage;
    return 0;
}

/// Name of the scene object whose label all enemies share.
inline constexpr const char* kScoreLabelName = "AddScore";
/// What the label shows at a death, and the clip its player cross-fades to.
inline constexpr const char* kScoreLabelText = "+20";
inline constexpr const char* kScoreLabelClip = "move";
/// Tag of the player's scene object, which firing enemies face.
inline constexpr const char* kPlayerTag = "Player";
/// Seconds between two shots of a firing enemy.
inline constexpr float kFireInterval = 3.0f;
/// Coins that a kill of a stationary or driving soldier earns.
inline constexpr int kKillCoins = 20;
/// Level score that a kill of a walker earns.
inline constexpr int kKillScore = 20;

/// Writes "enemy_state"; nothing without an animator.
void setState(const eng::Handle<eng::Animator>& anim, int value);
/// The text label of the scene object named "AddScore", or nullptr.
eng::Label* findScoreLabel(const eng::Engine& engine);
/// Shows "+20" on the label; nothing without one.
void showScoreText(const eng::Handle<eng::Label>& label);
/// Cross-fades the label's clip player to "move" when the label's object has one.
void playScoreClip(const eng::Handle<eng::Label>& label);
/// Turns the component's object to look at the scene object tagged "Player", when there is one.
void lookAtPlayer(const eng::Component& enemy);
/// The scene object tagged "Player", kept in `player` for the next call; nullptr when none.
eng::GameObject* findPlayer(const eng::Engine& engine, eng::Handle<eng::GameObject>& player);
/// The alert of a hit enemy: `found` = every object tagged `tag` (the enemy's own included);
/// each one within `range` units (inclusive) of the enemy is passed to `alert`. Logs each
/// distance and each alert.
void alertWithin(const eng::Component& enemy, const char* tag, float range,
                 std::vector<eng::Handle<eng::GameObject>>& found,
                 const std::function<void(eng::GameObject&)>& alert);
/// Adds `dt` seconds to `timer`; at 3 s or more it resets the timer and gives true (a shot).
bool fireRhythm(float& timer, float dt);
/// One shot of `enemy` reaches the player (the health holder's `health()`, when there is one);
/// the level's combat feed hears where it came from. In a harmless menu scene nothing happens.
void shootPlayer(const eng::Component& enemy);
/// Plays the level controller's gunshot through the audio service at full volume, heard from
/// world position `from` (the shooter).
void playFireSound(const eng::Vec3& from);
/// Adds 20 to the stored "cash" (absent reads as 0).
void addCoins(eng::Engine& engine);
/// Counts one kill; true when the count now equals the current level's enemy count.
bool countKill();
/// Calls the level controller's `LevelComplete()`, when there is one.
void completeLevel();

} // namespace rules
