#include "Animator.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// Lets currentStateName return a reference even when there is no state.
const std::string kNoState;

const char* typeName(ParameterType t) {
    switch (t) {
    case ParameterType::Int:
        return "an int";
    case ParameterType::Float:
        return "a float";
    case ParameterType::Bool:
        return "a bool";
    case ParameterType::Trigger:
        return "a trigger";
    }
    return "?";
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    values_.clear();
    bound_.reset();
    state_ = -1;
    ++epoch_;
    if (!controller_) return;
    for (const auto& p : controller_->parameters())
        values_.push_back({p.intDefault, p.floatDefault, p.boolDefault});
    bound_.reset(new BoundTimeline[controller_->states().size()]);
    enterState(controller_->defaultState());
}

void Animator::enterState(int index) {
    state_ = index;
    cursor_.restart();
    ++epoch_;
    stateWritten_ = false;
}

const AnimatorController::State* Animator::state() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->states()[static_cast<std::size_t>(state_)];
}

std::string Animator::who() const {
    return "Animator of \"" + gameObject().name() + "\"";
}

void Animator::warnOnce(const std::string& key, const std::string& line) const {
    // The insert succeeds only for a new key, so a mistake repeated every frame is logged once.
    if (warned_.insert(key).second) Log::warning(line);
}

// --- Parameters -----------------------------------------------------------------------------

int Animator::param(std::string_view name, ParameterType type) const {
    int i = controller_ ? controller_->parameterIndex(name) : -1;
    if (i < 0) {
        warnOnce(std::string(name), who() + " has no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    ParameterType have = controller_->parameters()[static_cast<std::size_t>(i)].type;
    if (have != type) {
        // The key includes the requested type: a float "speed" asked for as an int and then as a
        // bool warns once for each.
        warnOnce(std::string(name) + typeName(type), who() + ": parameter \"" + std::string(name) +
                                                         "\" is " + typeName(have) + ", not " +
                                                         typeName(type));
        return -1;
    }
    return i;
}

void Animator::setInteger(std::string_view name, int value) {
    // A missing or mistyped parameter gives -1, so the write is dropped after the warning; the
    // getters return 0 or false instead.
    if (int i = param(name, ParameterType::Int); i >= 0)
        values_[static_cast<std::size_t>(i)].i = value;
}

int Animator::getInteger(std::string_view name) const {
    int i = param(name, ParameterType::Int);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (int i = param(name, ParameterType::Float); i >= 0)
        values_[static_cast<std::size_t>(i)].f = value;
}

float Animator::getFloat(std::string_view name) const {
    int i = param(name, ParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::setBool(std::string_view name, bool value) {
    if (int i = param(name, ParameterType::Bool); i >= 0)
        values_[static_cast<std::size_t>(i)].b = value;
}

bool Animator::getBool(std::string_view name) const {
    int i = param(name, ParameterType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void Animator::setTrigger(std::string_view name) {
    // A trigger is stored as a bool that stays set over any number of frames until a transition
    // uses it, resetTrigger clears it or the animator restarts.
    if (int i = param(name, ParameterType::Trigger); i >= 0)
        values_[static_cast<std::size_t>(i)].b = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (int i = param(name, ParameterType::Trigger); i >= 0)
        values_[static_cast<std::size_t>(i)].b = false;
}

bool Animator::hasParameter(std::string_view name) const {
    // Asks the controller directly, because param would log a warning for a missing name.
    return controller_ && controller_->parameterIndex(name) >= 0;
}

// --- State ----------------------------------------------------------------------------------

void Animator::play(std::string_view name) {
    int i = controller_ ? controller_->stateIndex(name) : -1;
    if (i < 0) {
        Log::warning(who() + " has no state \"" + std::string(name) + "\"");
        return;
    }
    // Restarts the state even if it is already playing, without looking at transitions or
    // conditions.
    enterState(i);
}

const std::string& Animator::currentStateName() const {
    const auto* s = state();
    return s ? s->name : kNoState;
}

float Animator::normalizedTime() const {
    const auto* s = state();
    return s ? cursor_.normalizedTime(s->timeline) : 0.0f;
}

float Animator::stateTime() const {
    return state() ? cursor_.time() : 0.0f;
}

// --- The frame ------------------------------------------------------------------------------

void Animator::onEnable() {
    stateWritten_ = false; // what it held may have been moved while it was off
    if (!restartOnEnable_) return;
    restartOnEnable_ = false;
    // A screen shown again plays its entrance again; a trigger left from before must not
    // send it straight away.
    if (!controller_) return;
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (controller_->parameters()[i].type == ParameterType::Trigger) values_[i].b = false;
    enterState(controller_->defaultState());
}

void Animator::onDisable() {
    // Only a deactivated object restarts. If just this component was switched off, it carries on
    // from where it stopped.
    restartOnEnable_ = !gameObject().activeInHierarchy();
}

void Animator::onLateUpdate() {
    const Time& t = engine().time();
    step(unscaledTime_ ? t.unscaledDeltaTime : t.deltaTime);
}

bool Animator::holds(const AnimatorController::ResolvedCondition& rc) const {
    const Value& v = values_[static_cast<std::size_t>(rc.parameter)];
    const AnimatorCondition& c = rc.condition;
    using Op = AnimatorCondition::Op;
    switch (c.op) {
    case Op::IntEquals:
        return v.i == c.intValue;
    case Op::IntNotEquals:
        return v.i != c.intValue;
    case Op::IntGreater:
        return v.i > c.intValue;
    case Op::IntLess:
        return v.i < c.intValue;
    // Both float comparisons are strict: a value equal to the threshold, say 0.5 against 0.5,
    // satisfies neither.
    case Op::FloatGreater:
        return v.f > c.floatValue;
    case Op::FloatLess:
        return v.f < c.floatValue;
    case Op::BoolIs:
        return v.b == c.boolValue;
    case Op::Trigger:
        return v.b;
    }
    return false;
}

bool Animator::tryTransitions() {
    auto take = [&](const AnimatorController::Transition& tr, bool anyState) {
        if (anyState && tr.target == state_) return false; // would restart it every frame
        if (tr.afterEnd && !cursor_.playedThrough()) return false;
        // All conditions are checked before any trigger is cleared. If a transition needs a
        // trigger and a bool that is still false, the trigger stays set and the transition can
        // fire once the bool turns true.
        for (const auto& c : tr.conditions)
            if (!holds(c)) return false;
        for (const auto& c : tr.conditions)
            if (c.condition.op == AnimatorCondition::Op::Trigger)
                values_[static_cast<std::size_t>(c.parameter)].b = false;
        enterState(tr.target);
        return true;
    };
    // Any-state transitions come before the state's own, and within each list the first match
    // wins. Returning at once limits a call to one transition.
    for (const auto& tr : controller_->anyStateTransitions())
        if (take(tr, true)) return true;
    if (const auto* s = state())
        for (const auto& tr : s->transitions)
            if (take(tr, false)) return true;
    return false;
}

void Animator::step(float seconds) {
    if (!controller_) return;
    tryTransitions();
    const auto* s = state();
    if (!s) return;

    // Events, and writes of flags and properties, run other code, which may swap the
    // controller or destroy this animator: before the first of them runs, what plays is kept
    // alive. The poses of a crowd run no code of anyone's, and cost no copies.
    std::shared_ptr<const AnimatorController> keepController;
    std::shared_ptr<BoundTimeline[]> keepBound;
    Handle<Animator> self;
    auto keep = [&] {
        if (keepController) return;
        keepController = controller_;
        keepBound = bound_;
        self = this;
    };
    const std::uint32_t epoch = epoch_;
    auto stillPlaying = [&] {
        return (!keepController || (self && epoch_ == epoch && isActiveAndEnabled())) &&
               !gameObject().destroying();
    };
    cursor_.advance(s->timeline, seconds, [&](const TimelineEvent& e) {
        keep();
        GameObject* receiver = hasEventTarget_ ? eventTarget_.get() : &gameObject();
        if (receiver) receiver->sendMessage(e.method, e.arg);
        return stillPlaying();
    });
    if (!stillPlaying()) return;

    BoundTimeline& b = bound_[static_cast<std::size_t>(state_)];
    if (!b.bound()) b.bind(gameObject(), s->timeline, who() + " (state \"" + s->name + "\")");
    if (!stateWritten_ || b.changingRunsCode()) keep();
    if (stateWritten_) {
        b.applyChanging(cursor_.time());
    } else {
        b.apply(cursor_.time());
        if (!self) return;
        stateWritten_ = epoch_ == epoch; // a hook it ran may have begun another state
    }
    engine().posesWritten();
}

} // namespace eng
