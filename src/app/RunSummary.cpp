#include "RunSummary.h"

#include "content/scenes/StarChecklist.h"
#include "enemies/CombatFeed.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "levelplay/Score_Count.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace app {
namespace {

nlohmann::ordered_json prefsJson(const eng::PrefStore& prefs) {
    using Json = nlohmann::ordered_json;
    Json out = Json::object();
    // The store's keys are sorted and unique: appending them keeps that order without the
    // look-up per key that an ordered object's operator[] makes (quadratic in the keys).
    auto& members = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    members.reserve(prefs.entries().size());
    for (const auto& [key, value] : prefs.entries())
        std::visit([&, &k = key](const auto& v) { members.emplace_back(k, v); }, value);
    return out;
}

bool shown(const eng::Handle<eng::GameObject>& o) {
    return o && o->activeInHierarchy();
}

// The carried rifle: its index in the shop's list (-1 with none carried), its chambered round
// and its clip (null with none carried).
void addRifle(nlohmann::ordered_json& level) {
    const GunHanddle* handler = GunHanddle::Instance();
    const Gun* gun = handler ? handler->CurrentGun.get() : nullptr;
    const bool carried = gun && gun->Active && gun->gameObject().activeSelf();
    level["gun"] = carried ? handler->GunIndex : -1;
    level["chamber"] = carried ? nlohmann::ordered_json(gun->AmmoIn) : nullptr;
    level["clip"] = carried ? nlohmann::ordered_json(gun->Clip) : nullptr;
}

// What the player's bullets did: stretches that struck an enemy, and those among them that
// struck a head.
void addHits(nlohmann::ordered_json& level) {
    const CombatFeed* feed = CombatFeed::Instance.get();
    level["hits"] = feed ? feed->hits : 0;
    level["headShots"] = feed ? feed->headHits : 0;
}

// The stars the run earned (none before a win), each goal it met, and the kind of the level's
// own goal.
void addStars(nlohmann::ordered_json& level, const LevelManager* lm) {
    const content::StarChecklist::Result r = content::StarChecklist::runResult();
    level["stars"] = LevelStars::count(r.stars);
    level["goals"] = {{"win", (r.goals & LevelStars::Win) != 0},
                      {"health", (r.goals & LevelStars::Health) != 0},
                      {"mastery", (r.goals & LevelStars::Mastery) != 0}};
    const int index = lm ? std::max(lm->PlayedLevel(), 0) : 0;
    level["mastery"] = LevelStars::nameOf(LevelStars::masteryOf(index).goal);
}

nlohmann::ordered_json levelJson(const eng::Engine& engine) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return nullptr;
    LevelManager* lm = LevelManager::Instance();
    Player_EnergyBar* health = Player_EnergyBar::Instance();
    Score_Count* score = Score_Count::Instance();
    nlohmann::ordered_json level = {
        {"level", lm ? lm->GetCurrentLevel() : -1},
        {"isGame", gm->isGame},
        {"gameStarted", gm->gameStarted},
        {"enemyKillCounter", gm->enemyKillCounter},
        {"enemyCount", lm ? lm->GetEnemyCount() : 0},
        {"time", gm->time},
        {"player_health", health ? health->player_health : 0},
        {"score", score ? score->score : 0},
        {"levelComplete", shown(gm->levelCompletePanel)},
        {"levelFailed", shown(gm->levelFailedPanel)},
        {"paused", shown(gm->pausePanel) && engine.time().timeScale == 0.0f},
    };
    addRifle(level);
    addHits(level);
    addStars(level, lm);
    return level;
}

nlohmann::ordered_json adsJson(const eng::Engine& engine) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    const eng::adsdk::AdSimulation* ads = eng::adsdk::AdSimulation::find(engine);
    if (!ads) return out;
    for (const auto& r : ads->records())
        out.push_back({{"network", r.network},
                       {"format", r.format},
                       {"event", r.event},
                       {"at", r.hostSeconds}});
    return out;
}

} // namespace

std::string runSummaryJson(eng::Engine& engine, long frames, double hostSeconds) {
    nlohmann::ordered_json s = {
        {"scene", engine.scenes().activeName()},
        {"frames", frames},
        {"time", hostSeconds},
        {"timeScale", engine.time().timeScale},
        {"prefs", prefsJson(engine.prefs())},
        {"level", levelJson(engine)},
        {"ads", adsJson(engine)},
    };
    return s.dump();
}

} // namespace app
