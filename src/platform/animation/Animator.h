#pragma once
// The state-machine animator: plays the states of a controller asset on its object, driven by
// int, float and bool parameters and triggers. Each frame, after the frame hooks (so what game
// code set this frame counts), it takes at most one transition, advances the state's timeline
// on the scaled clock (or the real one, for screens shown while the game is paused), fires the
// events passed and writes the tracks (those that hold one value only when the state begins).
//
// Disabling the component stops everything: nothing moves and no event fires. Deactivating
// the object and activating it again starts over from the default state.

#include "AnimatorController.h"
#include "BoundTimeline.h"
#include "TimelineCursor.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Animator : public Component {
    ENG_COMPONENT(Animator, Component)
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    /// Plays another controller: its parameter defaults, from its default state. Null stops.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // --- Parameters (an unknown name or a wrong type logs once per name) ----------------
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition that tests it is taken.
    void setTrigger(std::string_view name);
    /// Clears a trigger that no transition has used.
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // --- State --------------------------------------------------------------------------
    /// Jumps to a state by name, from its start.
    void play(std::string_view state);
    /// Name of the state playing; empty without a controller.
    const std::string& currentStateName() const;
    /// Position in the current state's timeline, 0 to 1 (of the current pass when looping).
    float normalizedTime() const;
    /// Seconds into the current state's timeline (current pass).
    float stateTime() const;

    /// Sends events to another object's components instead of this object's (null: back to
    /// this object): a fade's end reaching the screen controller.
    void setEventTarget(GameObject* target) {
        eventTarget_ = target;
        hasEventTarget_ = target != nullptr;
    }
    /// Plays on the real clock instead of the scaled one (screens shown while paused).
    void setUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
    bool unscaledTime() const { return unscaledTime_; }

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

  private:
    struct Value {
        int i = 0;
        float f = 0.0f;
        bool b = false; // bools and triggers
    };

    void enterState(int index);
    void step(float seconds);
    bool tryTransitions();
    bool holds(const AnimatorController::ResolvedCondition& c) const;
    // Index of a parameter of the wanted type, or -1 after logging once.
    int param(std::string_view name, ParameterType type) const;
    void warnOnce(const std::string& key, const std::string& line) const;
    const AnimatorController::State* state() const;
    std::string who() const;

    std::shared_ptr<const AnimatorController> controller_;
    // Per state, bound when first played; shared so that a step can keep them alive while an
    // event swaps the controller.
    std::shared_ptr<BoundTimeline[]> bound_;
    std::vector<Value> values_;
    int state_ = -1;
    TimelineCursor cursor_;
    std::uint32_t epoch_ = 0; // changes whenever what plays changes; stops an event loop
    Handle<GameObject> eventTarget_;
    bool hasEventTarget_ = false; // once it is gone, events go nowhere
    bool unscaledTime_ = false;
    bool restartOnEnable_ = false;
    // Every track of the state has been written since it began (or since the animator was
    // enabled again); from then on only the tracks that change are.
    bool stateWritten_ = false;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace eng
