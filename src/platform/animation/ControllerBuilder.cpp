/*
 * Collects parameters, states and transitions as they are declared and turns them into a shared,
 * read-only controller when build runs. The declaring methods check nothing, so a transition may
 * name a state declared later. build adds parameters and states first, because resolve looks names
 * up in the half-built controller. A duplicate or unresolvable entry is logged and left out, and
 * the rest of the controller is still built.
 */
#include "ControllerBuilder.h"

#include "platform/core/Log.h"

namespace eng {
namespace {

const char* typeName(ParameterType t) {
    switch (t) {
    case ParameterType::Int:
        return "int";
    case ParameterType::Float:
        return "float";
    case ParameterType::Bool:
        return "bool";
    case ParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

ControllerBuilder& ControllerBuilder::intParameter(std::string name, int initial) {
    // Only the default that matches the type carries a value; the other two stay at zero and
    // false.
    parameters_.push_back({std::move(name), ParameterType::Int, initial, 0.0f, false});
    return *this;
}

ControllerBuilder& ControllerBuilder::floatParameter(std::string name, float initial) {
    parameters_.push_back({std::move(name), ParameterType::Float, 0, initial, false});
    return *this;
}

ControllerBuilder& ControllerBuilder::boolParameter(std::string name, bool initial) {
    parameters_.push_back({std::move(name), ParameterType::Bool, 0, 0.0f, initial});
    return *this;
}

ControllerBuilder& ControllerBuilder::trigger(std::string name) {
    parameters_.push_back({std::move(name), ParameterType::Trigger, 0, 0.0f, false});
    return *this;
}

ControllerBuilder& ControllerBuilder::state(std::string name, Timeline timeline) {
    states_.push_back({std::move(name), std::move(timeline), {}});
    return *this;
}

ControllerBuilder& ControllerBuilder::defaultState(std::string name) {
    // Just the name is kept until build, so the state may be declared afterwards.
    default_ = std::move(name);
    return *this;
}

// Returns the new definition rather than the builder, so what the caller sets next applies to this
// transition.
ControllerBuilder::TransitionDef& ControllerBuilder::transition(std::string from, std::string to) {
    TransitionDef& t = transitions_.emplace_back();
    t.from_ = std::move(from);
    t.to_ = std::move(to);
    return t;
}

ControllerBuilder::TransitionDef& ControllerBuilder::anyState(std::string to) {
    TransitionDef& t = transitions_.emplace_back();
    t.to_ = std::move(to);
    // from_ stays empty here; this flag keeps resolve from looking it up.
    t.anyState_ = true;
    return t;
}

// Turns a definition's names into indices. On false, out may be partly filled and must be thrown
// away, which is why build passes a new Transition each time.
bool ControllerBuilder::resolve(const AnimatorController& c, const TransitionDef& def,
                                AnimatorController::Transition& out) const {
    const std::string what =
        "Animator controller \"" + name_ + "\": transition " +
        (def.anyState_ ? std::string("(any state)") : "\"" + def.from_ + "\"") + " -> \"" +
        def.to_ + "\"";
    out.target = c.stateIndex(def.to_);
    if (out.target < 0 || (!def.anyState_ && c.stateIndex(def.from_) < 0)) {
        Log::warning(what + " names an unknown state; it is left out");
        return false;
    }
    out.afterEnd = def.afterEnd_;
    for (const AnimatorCondition& cond : def.conditions_) {
        int p = c.parameterIndex(cond.parameter);
        if (p < 0) {
            Log::warning(what + " tests the unknown parameter \"" + cond.parameter +
                         "\"; it is left out");
            return false;
        }
        ParameterType have = c.parameters()[static_cast<std::size_t>(p)].type;
        // The animator keeps int, float and bool values in separate fields, so a test of the wrong
        // type would read a field nobody sets. A bool test on a trigger is refused too, although
        // both share one field.
        if (have != cond.parameterType()) {
            Log::warning(what + " tests \"" + cond.parameter + "\" as a " +
                         typeName(cond.parameterType()) + ", but it is a " + typeName(have) +
                         "; it is left out");
            return false;
        }
        out.conditions.push_back({cond, p});
    }
    return true;
}

std::shared_ptr<const AnimatorController> ControllerBuilder::build() const {
    auto c = std::make_shared<AnimatorController>();
    c->name_ = name_;
    const std::string prefix = "Animator controller \"" + name_ + "\": ";
    for (const auto& p : parameters_) {
        // Checked against what the controller already holds, so its names are unique and each one
        // leads to a single index.
        if (c->parameterIndex(p.name) >= 0) {
            Log::warning(prefix + "parameter \"" + p.name +
                         "\" is declared twice; the first stays");
            continue;
        }
        c->parameters_.push_back(p);
    }
    for (const auto& s : states_) {
        if (c->stateIndex(s.name) >= 0) {
            Log::warning(prefix + "state \"" + s.name + "\" is declared twice; the first stays");
            continue;
        }
        if (s.timeline.wrap == WrapMode::Loop && s.timeline.length <= 0.0f)
            Log::warning(prefix + "state \"" + s.name +
                         "\" loops over no length; it holds instead");
        // Copied, not moved, so the builder keeps its declarations and build can run again.
        c->states_.push_back(s);
    }
    // Must follow both loops above, since the stored indices refer to the finished lists.
    // Transitions from the same source keep their order of declaration.
    for (const TransitionDef& def : transitions_) {
        AnimatorController::Transition t;
        if (!resolve(*c, def, t)) continue;
        // resolve has already found from_ for an ordinary transition, so the index used below
        // cannot be -1.
        if (def.anyState_)
            c->anyState_.push_back(std::move(t));
        else
            c->states_[static_cast<std::size_t>(c->stateIndex(def.from_))].transitions.push_back(
                std::move(t));
    }
    // The first state kept is the fallback, also when the chosen name is unknown; -1 marks a
    // controller without states.
    c->defaultState_ = c->states_.empty() ? -1 : 0;
    if (!default_.empty()) {
        int d = c->stateIndex(default_);
        if (d >= 0)
            c->defaultState_ = d;
        else
            Log::warning(prefix + "default state \"" + default_ +
                         "\" is unknown; the first state is the default");
    }
    return c;
}

} // namespace eng
