#pragma once
// What the screens say about the eight levels: the name and the one-line task, in level order
// (index i is the level numbered i + 1). Each task fits one line of the description panel.

#include <array>
#include <string_view>

namespace content {

struct LevelText {
    std::string_view name;
    std::string_view task;
};

inline constexpr std::array<LevelText, 8> kLevelTexts{{
    {"Outpost", "Four guards hold the outpost. Mind the pairs standing close."},
    {"Patrol", "Three sentries keep watch while two soldiers walk a round."},
    {"Convoy", "Two trucks bring riders to the road block. Stop them all."},
    {"Border", "Soldiers cross on two paths. Let no one get through."},
    {"Air drop", "A helicopter drops ten paratroopers. Stop every one."},
    {"Depot", "Guards watch the depot among the crates. A truck pulls in."},
    {"Ridge", "Dusk on the ridge: sentries and walkers in failing light."},
    {"Last stand", "Everything they have, all at once. Hold the line."},
}};

/// Number of levels the screens offer.
inline constexpr int kLevelCount = static_cast<int>(kLevelTexts.size());

} // namespace content
