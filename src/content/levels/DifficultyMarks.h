#pragma once
// How hard each level plays, from 1 (most new players win it) to kMaxDifficultyMark (only
// skilled ones do): the level selection shows it. scripts/difficulty writes this file from the
// bot's win rates at the human skills; index i is the level numbered i + 1.

#include <array>

namespace content::levels {

inline constexpr int kMaxDifficultyMark = 5;
inline constexpr std::array<int, 8> kDifficultyMarks{1, 1, 1, 2, 3, 3, 4, 5};

} // namespace content::levels
