#pragma once
// The five rifles in gun-index order, as the player rig carries them and the gun shop sells
// them: name, price and the fields that give each its own feel. Index i is rifle model i, whose
// action (bolt or semi-automatic) the entry keeps.

#include <array>
#include <string_view>
#include <vector>

namespace content {

struct RifleStats {
    std::string_view name;
    /// Price in coins; gun 0 is free.
    int price;
    /// Semi-automatic (the shot chambers the next round) or bolt action.
    bool semiAuto;
    /// Seconds that must pass between two shots.
    float fireRate;
    /// Recoil, degrees.
    float kickPower;
    /// Seconds of a bolt rifle's cooldown before the bolt is worked.
    float cooldownTime;
    /// Rounds per clip.
    int clipSize;
    /// Spread per axis, thousandths.
    int spread;
    /// Damage handed to hit receivers.
    int damage;
    /// Fields of view of the zoom levels, degrees (eight or more, widest first).
    std::vector<float> zoomLevels;
};

/// The rifles in gun-index order. A soldier pays 20 coins, so the second rifle is in reach
/// after about three levels and the last one is a goal.
inline const std::array<RifleStats, 5>& rifleTable() {
    static const std::array<RifleStats, 5> specs{{
        {"Hunter",
         0,
         false,
         0.2f,
         8.0f,
         0.6f,
         5,
         0,
         10,
         {30.0f, 24.0f, 18.0f, 14.0f, 10.0f, 8.0f, 6.0f, 4.5f}},
        {"Marksman",
         300,
         true,
         0.45f,
         6.0f,
         0.0f,
         10,
         2,
         10,
         {28.0f, 22.0f, 17.0f, 13.0f, 10.0f, 7.5f, 5.5f, 4.0f}},
        {"Ranger",
         700,
         false,
         0.2f,
         10.0f,
         0.5f,
         6,
         0,
         12,
         {26.0f, 20.0f, 15.0f, 11.0f, 8.0f, 6.0f, 4.5f, 3.2f}},
        {"Falcon",
         1200,
         true,
         0.3f,
         5.0f,
         0.0f,
         12,
         1,
         12,
         {26.0f, 20.0f, 15.0f, 11.0f, 8.0f, 6.0f, 4.5f, 3.5f}},
        {"Longshot",
         2500,
         false,
         0.2f,
         14.0f,
         0.9f,
         5,
         0,
         20,
         {24.0f, 18.0f, 13.0f, 9.5f, 7.0f, 5.0f, 3.8f, 2.8f, 2.2f}},
    }};
    return specs;
}

} // namespace content
