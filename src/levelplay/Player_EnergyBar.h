#pragma once
// The player's health: each enemy shot that reaches the player takes 10 points, the level
// controller's health bar shows what is left, and the level fails when it runs out.

#include "platform/core/Component.h"

class Player_EnergyBar : public eng::Component {
    ENG_COMPONENT(Player_EnergyBar, eng::Component)
  public:
    /// The registered health holder; the last one created wins.
    static inline eng::Handle<Player_EnergyBar> instance;
    /// The bar's full scale, whatever the starting health.
    static constexpr int kFullHealth = 200;
    /// Health taken by one enemy shot.
    static constexpr int kShotDamage = 10;

    /// The player's health.
    int player_health = kFullHealth;

    /// The registered health holder, or nullptr.
    static Player_EnergyBar* Instance() { return instance.get(); }
    /// One enemy shot reaches the player: 10 off, bar updated, the level fails at 0 or below.
    void health();

    void onCreate() override;
    void onStart() override;

    static void bindMethods(eng::MethodBinder<Player_EnergyBar>& m);

  private:
    void showHealth() const;
};
