/*
 * Counts the player's health down shot by shot, redraws the bar and reports the loss to the level
 * controller.
 */
#include "Player_EnergyBar.h"

#include "GameManager.h"
#include "platform/ui/Image.h"

void Player_EnergyBar::bindMethods(eng::MethodBinder<Player_EnergyBar>& m) {
    m.bind("health", &Player_EnergyBar::health);
}

void Player_EnergyBar::onCreate() {
    instance = this;
}

void Player_EnergyBar::onStart() {
    showHealth();
}

// From 200, the twentieth shot leaves 0 and fails the level.
void Player_EnergyBar::health() {
    player_health = player_health - kShotDamage;
    showHealth();
    if (player_health <= 0)
        if (GameManager* gm = GameManager::Instance.get()) gm->LevelFailed();
}

void Player_EnergyBar::showHealth() const {
    // The casts keep the fraction: 190 of 200 fills 0.95, where integer division would give 0.
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->playerHealthImg)
        gm->playerHealthImg->setFillAmount(static_cast<float>(player_health) /
                                           static_cast<float>(kFullHealth));
}
