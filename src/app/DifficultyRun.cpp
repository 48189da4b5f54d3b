#include "DifficultyRun.h"

#include "Bot.h"
#include "GameApp.h"
#include "content/scenes/StarChecklist.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Player_EnergyBar.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

namespace app {
namespace {

// A new player's purse, as the first start gives it.
constexpr int kStartCoins = 100;
// Longer than any intro, plus the two seconds a last stationary kill waits to complete.
constexpr double kIntroSeconds = 12.0;
constexpr double kEndMargin = 5.0;

bool shown(const eng::Handle<eng::GameObject>& o) {
    return o && o->activeInHierarchy();
}

// A folder of its own for the app's store; the store itself is swapped for an empty one.
std::filesystem::path freshFolder() {
    std::random_device entropy;
    return std::filesystem::temp_directory_path() /
           ("longshot-difficulty-" + std::to_string(entropy()) + std::to_string(entropy()));
}

// The stars and goals of the run, and the facts the goals look at.
void takeStars(RunOutcome& r) {
    const content::StarChecklist::Result result = content::StarChecklist::runResult();
    r.goals = result.goals;
    r.stars = result.stars;
    const LevelStars::Run run = content::StarChecklist::runNow();
    r.headKills = run.headKills;
    r.roundsFired = run.roundsFired;
    r.roundsStruck = run.roundsStruck;
    r.trucksThrough = run.trucksThrough;
}

void playToEnd(GameApp& app, Bot& bot, RunOutcome& r) {
    eng::Engine& engine = app.engine();
    auto& ads = app.ads();
    const double dt = 1.0 / kDifficultyFps;
    double limit = kIntroSeconds + kEndMargin;
    double startedAt = -1.0;
    long frame = 0;
    for (double now = 0.0; now < limit; now = static_cast<double>(++frame) * dt) {
        ads.beginFrame(now);
        if (!ads.suspendsGame()) {
            bot.step(static_cast<float>(dt));
            engine.frame(static_cast<float>(dt));
        }
        ads.endFrame(now + dt);
        const GameManager* gm = GameManager::Instance.get();
        if (!gm || !gm->gameStarted) continue;
        if (startedAt < 0.0) {
            startedAt = now;
            if (const LevelManager* lm = LevelManager::Instance())
                limit = now + lm->GetTime() + kEndMargin;
        }
        const bool complete = shown(gm->levelCompletePanel);
        if (!complete && !shown(gm->levelFailedPanel)) continue;
        r.won = complete && !shown(gm->levelFailedPanel);
        r.timeLeft = gm->time;
        r.kills = gm->enemyKillCounter;
        if (const Player_EnergyBar* bar = Player_EnergyBar::Instance())
            r.health = bar->player_health;
        r.playedSeconds = now + dt - startedAt;
        takeStars(r);
        return;
    }
    if (const GameManager* gm = GameManager::Instance.get()) {
        r.kills = gm->enemyKillCounter;
        takeStars(r);
    }
    r.playedSeconds = startedAt < 0.0 ? 0.0 : limit - startedAt;
}

} // namespace

RunOutcome runLevel(int level, BotSkill skill, std::uint64_t seed) {
    RunOutcome r;
    r.level = level;
    r.skill = skill;
    r.seed = seed;
    const std::filesystem::path folder = freshFolder();
    HostOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    options.scene = Helper::Scenes::Levels;
    options.seed = seed;
    options.fps = kDifficultyFps;
    options.bot = true;
    options.botSkill = skill;
    {
        GameApp app(options);
        eng::Engine& engine = app.engine();
        engine.setPrefs(std::make_unique<eng::PrefStore>());
        engine.prefs().setInt(Helper::PrefKeys::Level, level);
        engine.prefs().setInt(Helper::PrefKeys::SelectedGun, 0);
        engine.prefs().setInt(Helper::PrefKeys::Cash, kStartCoins);
        std::string error;
        if (app.start(error)) {
            r.started = true;
            Bot bot(engine, skill, seed);
            playToEnd(app, bot, r);
            if (const LevelManager* lm = LevelManager::Instance()) r.enemies = lm->GetEnemyCount();
        } else {
            eng::Log::error("Level " + std::to_string(level) + " did not start: " + error);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return r;
}

std::string outcomeJson(const RunOutcome& r) {
    const nlohmann::ordered_json j = {
        {"level", r.level},
        {"skill", nameOf(r.skill)},
        {"seed", r.seed},
        {"started", r.started},
        {"won", r.won},
        {"health", r.health},
        {"timeLeft", r.timeLeft},
        {"kills", r.kills},
        {"enemies", r.enemies},
        {"playedSeconds", r.playedSeconds},
        {"stars", r.stars},
        {"goals", r.goals},
        {"headKills", r.headKills},
        {"roundsFired", r.roundsFired},
        {"roundsStruck", r.roundsStruck},
        {"trucksThrough", r.trucksThrough},
    };
    return j.dump();
}

bool outcomeFromJson(const std::string& line, RunOutcome& out) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return false;
    try {
        const std::optional<BotSkill> skill = botSkillNamed(j.at("skill").get<std::string>());
        if (!skill) return false;
        out.level = j.at("level").get<int>();
        out.skill = *skill;
        out.seed = j.at("seed").get<std::uint64_t>();
        out.started = j.at("started").get<bool>();
        out.won = j.at("won").get<bool>();
        out.health = j.at("health").get<int>();
        out.timeLeft = j.at("timeLeft").get<int>();
        out.kills = j.at("kills").get<int>();
        out.enemies = j.at("enemies").get<int>();
        out.playedSeconds = j.at("playedSeconds").get<double>();
        // Lines from before the stars read as none earned.
        out.stars = j.value("stars", 0);
        out.goals = j.value("goals", 0);
        out.headKills = j.value("headKills", 0);
        out.roundsFired = j.value("roundsFired", 0);
        out.roundsStruck = j.value("roundsStruck", 0);
        out.trucksThrough = j.value("trucksThrough", 0);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

} // namespace app
