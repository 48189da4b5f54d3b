#pragma once
// The weapon room's player rig with live bullets, a ground, the input service and a bot, plus
// helpers that put enemies into the running scene. `play` runs frames the way the headless host
// does (the bot's step, then the frame), with the steady bot or one of a human skill, and checks on
// every step that the bot only queued input: neither the aim controller nor the rifle changes until
// the frame runs.

#include "app/Bot.h"
#include "enemies/AS_Bullet.h"
#include "enemies/Enemy_static.h"
#include "enemies/Movement_11.h"
#include "enemies/movement.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/GroundCollider.h"
#include "platform/scene/MeshRenderer.h"
#include "weapon/RifleClips.h"

#include <functional>
#include <memory>
#include <string>

namespace bottest {

using weapontest::kFrame;

/// What the bot must never write: the aim controller's look state and the rifle's state.
struct RigState {
    float rotationX, rotationXtemp, rotationY, rotationYtemp, stunY, breathTarget;
    eng::Vec2 mouse;
    bool zooming;
    int gunState, ammoIn, clip;
    bool operator==(const RigState&) const = default;
};

class BotFixture : public weapontest::RifleFixture {
  protected:
    void SetUp() override {
        RifleFixture::SetUp();
        eng::Input::install(engine);
    }

    /// Builds the rig in play with live bullets over a ground.
    void start(const weapontest::RigOptions& options = {}) {
        build(options);
        gm->isGame = gm->gameStarted = true;
        guns[0]->Bullets = eng::Template("Bullet", [](eng::GameObject& root) {
            root.addComponent<eng::Rigidbody>().setUseGravity(false);
            root.addComponent<eng::MeshRenderer>().setEnabled(false);
            root.addComponent<AS_Bullet>();
        });
        engine.createObject("Ground").addComponent<eng::GroundCollider>();
    }

    /// An enemy object at (x, y, z) (standing on the ground at y = 1), with a capsule mover as
    /// his collider.
    eng::GameObject& enemyObject(const std::string& name, const char* tag, float x, float z,
                                 float y = 1.0f) {
        eng::GameObject& o = engine.createObject(name);
        o.setTag(tag);
        o.transform().setPosition({x, y, z});
        o.addComponent<eng::CharacterMover>();
        return o;
    }
    Enemy_static& soldier(const std::string& name, float x, float z, float y = 1.0f) {
        return enemyObject(name, Enemy_static::kTag, x, z, y).addComponent<Enemy_static>();
    }
    /// A wall across the line from the rig to (x, z), `at` of the way there, rising `height`
    /// units from the ground.
    void wallBefore(float x, float z, float at = 0.5f, float height = 4.0f) {
        eng::GameObject& w = engine.createObject("Wall");
        w.transform().setPosition({x * at, height * 0.5f, z * at});
        w.transform().setForward({x, 0.0f, z});
        w.addComponent<eng::BoxCollider>().setSize({4.0f, height, 0.5f});
    }

    RigState rigState() const {
        const Gun& g = *guns[0];
        return {aim->rotationX,
                aim->rotationXtemp,
                aim->rotationY,
                aim->rotationYtemp,
                aim->stunY,
                aim->breathHolderValtarget,
                aim->mouseDirection,
                g.Zooming,
                g.gunState,
                g.AmmoIn,
                g.Clip};
    }

    /// Runs frames as the headless host does until `done` holds; false after `limit` frames.
    /// `stepped` sees each step's queued input before its frame runs.
    bool play(const std::function<bool()>& done, int limit,
              const std::function<void(const eng::InputFrame&)>& stepped = {}) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            const RigState before = rigState();
            player().step(kFrame);
            EXPECT_EQ(before, rigState()) << "the bot wrote game state at frame " << i;
            if (before != rigState()) return false;
            if (stepped) stepped(queued());
            engine.frame(kFrame);
        }
        return done();
    }
    void play(int frames) {
        play([] { return false; }, frames);
    }

    /// What the bot has queued for the coming frame, without consuming it.
    eng::InputFrame queued() {
        eng::ScriptSource copy = eng::Input::find(engine)->script();
        eng::InputFrame f;
        copy.contribute(f, kFrame);
        return f;
    }

    /// Plays with a bot of `skill` seeded with `seed` from now on, instead of `bot`.
    app::Bot& playAs(app::BotSkill skill, std::uint64_t seed = 1) {
        other_ = std::make_unique<app::Bot>(engine, skill, seed);
        return *other_;
    }
    /// The bot that plays: `bot`, or the one of playAs.
    app::Bot& player() { return other_ ? *other_ : bot; }

    app::Bot bot{engine};

  private:
    std::unique_ptr<app::Bot> other_;
};

} // namespace bottest
