#include "Haptics.h"

#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/Player_EnergyBar.h"
#include "platform/core/Engine.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"
#include "weapon/SettingToggle.h"

namespace hud {
namespace {

struct Counters {
    const void* gun = nullptr;
    int chamber = 0;
    int health = 0;
    int kills = 0;
};

Counters read() {
    Counters c;
    if (const GunHanddle* weapon = GunHanddle::Instance())
        if (const Gun* gun = weapon->CurrentGun.get()) {
            c.gun = gun;
            c.chamber = gun->AmmoIn;
        }
    if (const Player_EnergyBar* bar = Player_EnergyBar::Instance()) c.health = bar->player_health;
    if (const GameManager* gm = GameManager::Instance.get()) c.kills = gm->enemyKillCounter;
    return c;
}

} // namespace

void Haptics::onStart() {
    const Counters c = read();
    gun_ = c.gun;
    chamber_ = c.chamber;
    health_ = c.health;
    kills_ = c.kills;
}

void Haptics::onUpdate() {
    const Counters c = read();
    const bool on = SettingToggle::stored(engine().prefs(), Helper::SettingKeys::Vibration, true);
    // One buzz a frame, the strongest news first.
    if (on) {
        if (c.kills > kills_)
            engine().vibrate(kKillMs);
        else if (c.health < health_)
            engine().vibrate(kHitMs);
        else if (c.gun == gun_ && c.chamber < chamber_) // a switch is no shot
            engine().vibrate(kShotMs);
    }
    gun_ = c.gun;
    chamber_ = c.chamber;
    health_ = c.health;
    kills_ = c.kills;
}

} // namespace hud
