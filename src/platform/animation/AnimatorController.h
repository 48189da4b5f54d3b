#pragma once
// A controller asset: parameters with defaults, states that play timelines, and transitions
// between them. Built once by a ControllerBuilder and shared, unchanged, by every animator
// that plays it (std::shared_ptr<const AnimatorController>).

#include "AnimatorCondition.h"
#include "Timeline.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AnimatorController {
  public:
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Int;
        int intDefault = 0;
        float floatDefault = 0.0f;
        bool boolDefault = false;
    };
    /// A condition with its parameter looked up.
    struct ResolvedCondition {
        AnimatorCondition condition;
        int parameter = -1;
    };
    struct Transition {
        int target = -1;
        std::vector<ResolvedCondition> conditions;
        /// Only once the state's timeline has played to its end (held, or looped once).
        bool afterEnd = false;
    };
    struct State {
        std::string name;
        Timeline timeline;
        std::vector<Transition> transitions;
    };

    /// Name for log lines.
    const std::string& name() const { return name_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    /// Transitions taken from whichever state plays (never into the state already playing).
    const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
    /// Index of the state entered first; -1 without states.
    int defaultState() const { return defaultState_; }
    /// Index of a state by name, or -1.
    int stateIndex(std::string_view name) const;
    /// Index of a parameter by name, or -1.
    int parameterIndex(std::string_view name) const;

  private:
    friend class ControllerBuilder;

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> anyState_;
    int defaultState_ = -1;
};

} // namespace eng
