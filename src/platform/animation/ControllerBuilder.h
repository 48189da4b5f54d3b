#pragma once
// Writes an animator controller in C++:
//
//     ControllerBuilder b("Panel");
//     b.trigger("hide");
//     b.state("Shown", shown);              // the first state is the default
//     b.state("Hidden", hidden);
//     b.transition("Shown", "Hidden").when(AnimatorCondition::trigger("hide"));
//     b.anyState("Dead").when(AnimatorCondition::intEquals("enemy_state", 4));
//     b.transition("Shot", "Idle").afterEnd();
//     std::shared_ptr<const AnimatorController> panel = b.build();
//
// Mistakes (unknown states or parameters, a condition of the wrong type, a name used twice)
// are logged once by build(), and what they concern is left out.

#include "AnimatorController.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class ControllerBuilder {
  public:
    /// A transition being written; its conditions all have to hold.
    class TransitionDef {
      public:
        /// Adds a condition.
        TransitionDef& when(AnimatorCondition condition) {
            conditions_.push_back(std::move(condition));
            return *this;
        }
        /// Waits until the source state's timeline has played to its end.
        TransitionDef& afterEnd() {
            afterEnd_ = true;
            return *this;
        }

      private:
        friend class ControllerBuilder;
        std::string from_; // empty for any-state transitions
        std::string to_;
        std::vector<AnimatorCondition> conditions_;
        bool afterEnd_ = false;
        bool anyState_ = false;
    };

    explicit ControllerBuilder(std::string name = "controller") : name_(std::move(name)) {}

    /// Declares an int parameter.
    ControllerBuilder& intParameter(std::string name, int initial = 0);
    /// Declares a float parameter.
    ControllerBuilder& floatParameter(std::string name, float initial = 0.0f);
    /// Declares a bool parameter.
    ControllerBuilder& boolParameter(std::string name, bool initial = false);
    /// Declares a trigger: set by code, cleared by the transition that uses it.
    ControllerBuilder& trigger(std::string name);
    /// Adds a state playing `timeline`.
    ControllerBuilder& state(std::string name, Timeline timeline);
    /// Chooses the state entered first (default: the first one added).
    ControllerBuilder& defaultState(std::string name);
    /// Adds a transition between two states; checked in the order added.
    TransitionDef& transition(std::string from, std::string to);
    /// Adds a transition from whatever state plays; checked before the state's own.
    TransitionDef& anyState(std::string to);

    /// The finished controller.
    std::shared_ptr<const AnimatorController> build() const;

  private:
    bool resolve(const AnimatorController& c, const TransitionDef& def,
                 AnimatorController::Transition& out) const;

    std::string name_;
    std::vector<AnimatorController::Parameter> parameters_;
    std::vector<AnimatorController::State> states_;
    std::string default_;
    std::deque<TransitionDef> transitions_; // deque: handed-out references stay valid
};

} // namespace eng
