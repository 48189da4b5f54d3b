#pragma once
// What a level of the game's content asks of a player: read from the level scene as the game
// builds it, so the runs' expectations follow the content as it is tuned.

namespace e2e {

struct LevelFacts {
    int timeLimit = 0;    // seconds
    int enemyCount = 0;   // kills that complete the level
    int paidSoldiers = 0; // stationary and driving soldiers: each pays 20 coins when killed
};

/// Builds the level scene in this process for the level numbered `level` (from 1) and reads
/// its catalogue record and its soldiers.
LevelFacts levelFacts(int level);

} // namespace e2e
