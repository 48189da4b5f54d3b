#include "RunVerdict.h"

#include "content/scenes/LevelTexts.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace app {
namespace {

constexpr int kMaxStars = 3;

int intOf(const nlohmann::json& level, const char* key) {
    const auto it = level.find(key);
    return it != level.end() && it->is_number_integer() ? it->get<int>() : 0;
}

bool shown(const nlohmann::json& level, const char* key) {
    const auto it = level.find(key);
    return it != level.end() && it->is_boolean() && it->get<bool>();
}

std::string levelLine(int index) {
    std::string line = "LEVEL " + std::to_string(index + 1);
    if (index >= 0 && index < content::kLevelCount) {
        line += "  ";
        for (char c : content::kLevelTexts[static_cast<std::size_t>(index)].name)
            line += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return line;
}

std::string clock(int seconds) {
    if (seconds < 0) seconds = 0;
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// Stars as a count, or as a list of the goals met; left out when the summary has none.
std::string starsLine(const nlohmann::json& level) {
    const auto it = level.find("stars");
    if (it == level.end()) return {};
    int stars = -1;
    if (it->is_number_integer()) stars = it->get<int>();
    if (it->is_array()) {
        stars = 0;
        for (const auto& goal : *it)
            stars += goal.is_boolean() && goal.get<bool>() ? 1 : 0;
    }
    if (stars < 0 || stars > kMaxStars) return {};
    return "STARS " + std::to_string(stars) + " OF " + std::to_string(kMaxStars);
}

} // namespace

std::vector<std::string> runVerdictLines(const std::string& summaryJson) {
    std::vector<std::string> lines{kVerifiedByReplay};
    const auto summary = nlohmann::json::parse(summaryJson, nullptr, false);
    const nlohmann::json* level = nullptr;
    if (summary.is_object() && summary.contains("level") && summary["level"].is_object())
        level = &summary["level"];
    if (!level) {
        lines.emplace_back("THE RUN ENDED OUTSIDE A LEVEL");
        return lines;
    }
    lines.push_back(levelLine(intOf(*level, "level")));
    lines.emplace_back(shown(*level, "levelComplete") ? "LEVEL COMPLETE"
                       : shown(*level, "levelFailed") ? "MISSION FAILED"
                                                      : "NOT FINISHED");
    if (std::string stars = starsLine(*level); !stars.empty()) lines.push_back(std::move(stars));
    lines.push_back("TIME LEFT " + clock(intOf(*level, "time")));
    lines.push_back("TARGETS " + std::to_string(intOf(*level, "enemyKillCounter")) + " OF " +
                    std::to_string(intOf(*level, "enemyCount")));
    lines.push_back("HEAD SHOTS " + std::to_string(intOf(*level, "headShots")));
    return lines;
}

} // namespace app
