#include "StarChecklist.h"

#include "ScreenWidgets.h"
#include "content/assets/StarIcons.h"
#include "enemies/CombatFeed.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/LevelManager.h"
#include "levelplay/Links.h"
#include "levelplay/Palette.h"
#include "levelplay/Player_EnergyBar.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace content {
namespace {

// Earned in this run; earned before and kept; still to earn.
constexpr eng::Vec4 kEarnedNow = Palette::kAmber;
constexpr eng::Vec4 kEarnedBefore{Palette::kAmber.x, Palette::kAmber.y, Palette::kAmber.z, 0.55f};
constexpr eng::Vec4 kOpen = eng::colorFromHex(0xffffff, 0.55f);
constexpr const char* kBeforeNote = "  (earned before)";

bool shown(const eng::Handle<eng::GameObject>& o) {
    return o && o->activeInHierarchy();
}

} // namespace

LevelStars::Run StarChecklist::runNow() {
    LevelStars::Run r;
    if (const GameManager* gm = GameManager::Instance.get()) {
        r.won = shown(gm->levelCompletePanel) && !shown(gm->levelFailedPanel);
        r.timeLeft = gm->time;
        r.kills = gm->enemyKillCounter;
    }
    if (const Player_EnergyBar* bar = Player_EnergyBar::Instance()) r.health = bar->player_health;
    if (const CombatFeed* feed = CombatFeed::Instance.get()) {
        r.headKills = feed->headKills;
        r.roundsFired = feed->roundsFired;
        r.roundsStruck = feed->roundsStruck;
    }
    if (const LevelManager* levels = LevelManager::Instance())
        for (const auto& truck : levels->GetLevelObjects())
            if (const DriverLink* driver = DriverLink::on(truck.get())) {
                ++r.trucks;
                if (driver->ReachedCircuitEnd()) ++r.trucksThrough;
            }
    return r;
}

StarChecklist::Result StarChecklist::runResult() {
    const GameManager* gm = GameManager::Instance.get();
    const StarChecklist* tally =
        gm && gm->levelCompletePanel
            ? gm->levelCompletePanel->getComponentInChildren<StarChecklist>(true)
            : nullptr;
    if (tally && tally->runGoals >= 0) return {tally->runGoals, tally->runStars};
    const LevelManager* levels = LevelManager::Instance();
    const int level = levels ? std::max(levels->PlayedLevel(), 0) : 0;
    const LevelStars::Run run = runNow();
    return {LevelStars::goalsMet(level, run), LevelStars::earned(level, run)};
}

int StarChecklist::shownLevel() const {
    if (levelIndex >= 0) return levelIndex;
    const LevelManager* levels = LevelManager::Instance();
    if (levels && levels->PlayedLevel() >= 0) return levels->PlayedLevel();
    return engine().prefs().getInt(Helper::PrefKeys::Level, 0) - 1;
}

void StarChecklist::onEnable() {
    const int level = shownLevel();
    eng::PrefStore& prefs = engine().prefs();
    // Shown again (a second end of the same run): the first tally stands.
    if (tally && runGoals < 0) {
        tallyRun(level);
        recountPending_ = true;
    }
    int best = LevelStars::stored(prefs, level);
    // A level won before there were stars has its first one all the same.
    if (prefs.getInt(indexedKey(Helper::PrefKeys::Level, level + 1), 0) == 1)
        best |= LevelStars::Win;
    show(level, tally ? runStars : best, best);
}

void StarChecklist::onLateUpdate() {
    if (!recountPending_) return;
    recountPending_ = false;
    // A kill that ends the level ends it from inside its bullet's stretch, before that stretch
    // is reported as a hit: the frame's end sees the whole run.
    const int level = shownLevel();
    const int before = LevelStars::stored(engine().prefs(), level);
    tallyRun(level);
    const int best = LevelStars::stored(engine().prefs(), level);
    if (best != before) engine().prefs().save();
    show(level, runStars, best);
}

void StarChecklist::tallyRun(int level) {
    const LevelStars::Run run = runNow();
    runGoals = std::max(runGoals, 0) | LevelStars::goalsMet(level, run);
    runStars = std::max(runStars, 0) | LevelStars::earned(level, run);
    LevelStars::keep(engine().prefs(), level, runStars);
}

void StarChecklist::show(int level, int thisRun, int best) {
    for (std::size_t i = 0; i < LevelStars::kStars.size(); ++i) {
        const LevelStars::Star star = LevelStars::kStars[i];
        const bool now = (thisRun & star) != 0;
        const bool before = !now && (best & star) != 0;
        const eng::Vec4 color = now ? kEarnedNow : before ? kEarnedBefore : kOpen;
        if (eng::Image* icon = icons[i].get()) {
            icon->texture = now || before ? StarIcons::filled() : StarIcons::outline();
            icon->color = color;
        }
        if (eng::Label* line = lines[i].get()) {
            line->text = LevelStars::asks(level, star) + (before && tally ? kBeforeNote : "");
            line->color = now || before ? Palette::kText : kOpen;
        }
    }
}

StarChecklist& addStarChecklist(eng::GameObject& parent, eng::Vec2 topLeft, float width,
                                float rowHeight) {
    eng::GameObject& o = parent.createChild("StarChecklist");
    auto& list = o.addComponent<StarChecklist>();
    const float icon = rowHeight * 0.8f;
    for (std::size_t i = 0; i < LevelStars::kStars.size(); ++i) {
        const float y = topLeft.y + rowHeight * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        list.icons[i] = &screens::addImage(
            o, "Star" + n, {{0.5f, 0.0f}, {topLeft.x, y}, {icon, icon}, {0.0f, 0.0f}},
            StarIcons::outline(), kOpen);
        list.lines[i] = &screens::addLabel(
            o, "StarLine" + n, "",
            {{0.5f, 0.0f}, {topLeft.x + rowHeight, y}, {width - rowHeight, icon}, {0.0f, 0.0f}},
            {rowHeight * 0.55f, false, eng::TextAlign::Left, kOpen});
    }
    return list;
}

} // namespace content
