#pragma once
// The bot of the headless host: plays the level scene as a steady player would. Before every
// frame it looks at the live enemies, picks the most urgent one, turns the view onto him through
// the look axes, scopes, holds its breath, waits for the sway to settle on him and fires; it
// waits out the bolt and reloads an empty rifle. It only ever queues input on the input
// service's script source, so the game sees it exactly as it sees a player; outside play (intro,
// pause, end panels, other screens) it queues nothing. At a human skill it plays with a
// person's limits (BotSkill.h), through the same inputs.

#include "BotHuman.h"
#include "BotSkill.h"
#include "BotTargeting.h"

#include <cstdint>
#include <optional>
#include <vector>

class Gun;

namespace eng {
class Engine;
class ScriptSource;
} // namespace eng

namespace app {

class Bot {
  public:
    /// Frames in a row the crosshair must stay on the target before a shot.
    static constexpr int kSettleFrames = 3;
    /// How far off the target's centre a shot may leave, as a share of his half-width.
    static constexpr float kOnTargetShare = 0.5f;
    /// The breath counts as held once the aim's sway factor has eased below this.
    static constexpr float kBreathHeld = 0.15f;
    /// Frames to wait after a scope toggle or reload key before pressing it again, so the
    /// rifle has answered the last press.
    static constexpr int kKeyWaitFrames = 6;
    /// With nothing to shoot at, a rifle of endless ammunition is reloaded once its clip is
    /// below this share of its capacity.
    static constexpr float kTopUpShare = 0.25f;
    /// Launch speed of the rifle's bullets, units per second (the bullet's default), for the
    /// lead on moving enemies.
    static constexpr float kBulletSpeed = 1500.0f;
    /// Shots in a row that leave an enemy's hit points as they were before he is passed over
    /// for kPassOverSeconds: something the bot cannot see stops its bullets.
    static constexpr int kMissesAllowed = 3;
    static constexpr double kPassOverSeconds = 20.0;

    /// A bot of `skill`. A human one draws its chances from a stream of its own seeded by the
    /// run's `seed`, so the game's random source runs the same with or without it.
    explicit Bot(eng::Engine& engine, BotSkill skill = BotSkill::Steady, std::uint64_t seed = 0)
        : engine_(engine), skill_(skill), seed_(seed) {}

    /// Decides this frame's input and queues it on the input service's script source. Call it
    /// before each frame with the frame's length in real seconds.
    void step(float frameSeconds);
    /// The enemy the bot is dealing with, or nullptr.
    eng::GameObject* target() const { return target_.get(); }
    /// Shots the bot has fired.
    int shots() const { return shots_; }

  private:
    // An enemy passed over after missing him, and until when (scaled clock, seconds).
    struct PassedOver {
        eng::Handle<eng::GameObject> enemy;
        double until = 0.0;
    };

    void forget();
    BotHuman* human();
    void track(const BotTarget& t);
    void reload(eng::ScriptSource& keys, const Gun& gun, bool idle);
    // Counts the last shot at `t` as a miss when his hit points stand where they stood; true
    // once he has been missed too often and is passed over.
    bool missedTooOften(const BotTarget& t);
    bool passedOver(const eng::GameObject& enemy) const;

    eng::Engine& engine_;
    BotSkill skill_;
    std::uint64_t seed_;
    std::optional<BotHuman> human_;
    BotTargeting targeting_;
    eng::Handle<eng::GameObject> target_;
    eng::Vec3 lastPoint_{0.0f};
    eng::Vec3 velocity_{0.0f};
    bool tracked_ = false;
    int settled_ = 0;
    int scopeWait_ = 0;
    int reloadWait_ = 0;
    int shots_ = 0;
    eng::Handle<eng::GameObject> shotAt_;
    int healthAtShot_ = 0;
    int misses_ = 0;
    std::vector<PassedOver> passedOver_;
};

} // namespace app
