#include "BotSkill.h"

#include <array>

namespace app {
namespace {

struct Named {
    BotSkill skill;
    std::string_view name;
    BotSkillProfile profile;
};

// Reaction, switch, swing speed, overshoot, settle, tremor, zoom and sway growth, lead and
// breath chances, reload delay, fire share.
const std::array<Named, 4> kSkills{{
    {BotSkill::Steady, "steady", {}},
    {BotSkill::Novice,
     "novice",
     {0.6f, 1.0f, 12.0f, 0.35f, 0.6f, 0.16f, 0.15f, 1.0f, 0.45f, 0.3f, 1.0f, 1.0f}},
    {BotSkill::Casual,
     "casual",
     {0.4f, 0.6f, 20.0f, 0.25f, 0.4f, 0.1f, 0.1f, 0.7f, 0.3f, 0.15f, 0.6f, 0.8f}},
    {BotSkill::Skilled,
     "skilled",
     {0.25f, 0.3f, 35.0f, 0.15f, 0.25f, 0.055f, 0.05f, 0.4f, 0.12f, 0.05f, 0.3f, 0.6f}},
}};

const Named& entryOf(BotSkill skill) {
    for (const Named& n : kSkills)
        if (n.skill == skill) return n;
    return kSkills[0];
}

} // namespace

const BotSkillProfile& profileOf(BotSkill skill) {
    return entryOf(skill).profile;
}

std::string_view nameOf(BotSkill skill) {
    return entryOf(skill).name;
}

std::optional<BotSkill> botSkillNamed(std::string_view name) {
    for (const Named& n : kSkills)
        if (n.name == name) return n.skill;
    return std::nullopt;
}

} // namespace app
