#include "EnemyRules.h"

#include "CombatFeed.h"
#include "TextForm.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "levelplay/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/ui/Label.h"

namespace rules {

void setState(const eng::Handle<eng::Animator>& anim, int value) {
    eng::Animator* a = anim.get();
    if (!a) return;
    // The screens tell the player when someone starts firing on him; the rules read nothing.
    if (value == kStateShooting && a->getInteger(kEnemyState) != value)
        CombatFeed::TurnedOnPlayer();
    a->setInteger(kEnemyState, value);
}

eng::Label* findScoreLabel(const eng::Engine& engine) {
    eng::GameObject* holder = engine.find(kScoreLabelName);
    return holder ? holder->getComponent<eng::Label>() : nullptr;
}

void showScoreText(const eng::Handle<eng::Label>& label) {
    if (eng::Label* l = label.get()) l->text = kScoreLabelText;
}

void playScoreClip(const eng::Handle<eng::Label>& label) {
    if (eng::Label* l = label.get())
        if (auto* player = l->getComponent<eng::ClipPlayer>()) player->crossFade(kScoreLabelClip);
}

void lookAtPlayer(const eng::Component& enemy) {
    if (eng::GameObject* player = enemy.engine().findWithTag(kPlayerTag))
        enemy.transform().lookAt(player->transform().position());
}

void alertWithin(const eng::Component& enemy, const char* tag, float range,
                 std::vector<eng::Handle<eng::GameObject>>& found,
                 const std::function<void(eng::GameObject&)>& alert) {
    found.clear();
    for (eng::GameObject* other : enemy.engine().findAllWithTag(tag))
        found.emplace_back(other);
    const eng::Vec3 own = enemy.transform().position();
    const std::string& name = enemy.gameObject().name();
    for (const auto& handle : found) {
        eng::GameObject* other = handle.get();
        if (!other) continue; // removed by an earlier alert
        const float d = glm::distance(other->transform().position(), own);
        eng::Log::info("Distance of" + name + textform::number(d) + "with" + other->name());
        if (d <= range) {
            eng::Log::info("IN IF");
            alert(*other);
        }
    }
}

eng::GameObject* findPlayer(const eng::Engine& engine, eng::Handle<eng::GameObject>& player) {
    if (!player || !player->compareTag(kPlayerTag) || !player->activeInHierarchy())
        player = engine.findWithTag(kPlayerTag);
    return player.get();
}

bool fireRhythm(float& timer, float dt) {
    timer += dt;
    if (timer < kFireInterval) return false;
    timer = 0.0f;
    return true;
}

void shootPlayer(const eng::Component& enemy) {
    eng::SceneManager& scenes = enemy.engine().scenes();
    if (Helper::Scenes::harmless(scenes.activeName(), scenes.activeIndex())) return;
    CombatFeed::PlayerShot(enemy.transform().position());
    if (Player_EnergyBar* bar = Player_EnergyBar::Instance()) bar->health();
}

void playFireSound(const eng::Vec3& from) {
    SoundManager* sound = SoundManager::Instance.get();
    GameManager* gm = GameManager::Instance.get();
    if (sound && gm) sound->PlaySoundEffect(gm->gunShootingSound, 1.0f, from);
}

void addCoins(eng::Engine& engine) {
    eng::PrefStore& prefs = engine.prefs();
    prefs.setInt(Helper::PrefKeys::Cash,
                 eng::saturatingAdd(prefs.getInt(Helper::PrefKeys::Cash, 0), kKillCoins));
    // No save here: a save on each kill would take a good part of the kill's frame
    // (save_per_kill_ms); the run's end, a pause or leaving the level saves the coins.
}

bool countKill() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return false;
    gm->enemyKillCounter = eng::saturatingAdd(gm->enemyKillCounter, 1);
    const LevelManager* levels = LevelManager::Instance();
    return levels && gm->enemyKillCounter == levels->GetEnemyCount();
}

void completeLevel() {
    if (GameManager* gm = GameManager::Instance.get()) gm->LevelComplete();
}

} // namespace rules
