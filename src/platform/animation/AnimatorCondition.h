#pragma once
// One test of a transition on an animator parameter or trigger. A transition takes all of its
// conditions together.

#include <string>

namespace eng {

enum class ParameterType { Int, Float, Bool, Trigger };

struct AnimatorCondition {
    enum class Op {
        IntEquals,
        IntNotEquals,
        IntGreater,
        IntLess,
        FloatGreater,
        FloatLess,
        BoolIs,
        Trigger
    };

    Op op = Op::Trigger;
    std::string parameter;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = true;

    /// The int parameter equals `value`.
    static AnimatorCondition intEquals(std::string p, int value) {
        return {Op::IntEquals, std::move(p), value, 0.0f, true};
    }
    /// The int parameter differs from `value`.
    static AnimatorCondition intNotEquals(std::string p, int value) {
        return {Op::IntNotEquals, std::move(p), value, 0.0f, true};
    }
    /// The int parameter is above `value`.
    static AnimatorCondition intGreater(std::string p, int value) {
        return {Op::IntGreater, std::move(p), value, 0.0f, true};
    }
    /// The int parameter is below `value`.
    static AnimatorCondition intLess(std::string p, int value) {
        return {Op::IntLess, std::move(p), value, 0.0f, true};
    }
    /// The float parameter is above `value`.
    static AnimatorCondition floatGreater(std::string p, float value) {
        return {Op::FloatGreater, std::move(p), 0, value, true};
    }
    /// The float parameter is below `value`.
    static AnimatorCondition floatLess(std::string p, float value) {
        return {Op::FloatLess, std::move(p), 0, value, true};
    }
    /// The bool parameter is `value`.
    static AnimatorCondition boolIs(std::string p, bool value) {
        return {Op::BoolIs, std::move(p), 0, 0.0f, value};
    }
    /// The trigger is set; taking the transition clears it.
    static AnimatorCondition trigger(std::string p) {
        return {Op::Trigger, std::move(p), 0, 0.0f, true};
    }

    /// The parameter type this condition reads.
    ParameterType parameterType() const {
        switch (op) {
        case Op::FloatGreater:
        case Op::FloatLess:
            return ParameterType::Float;
        case Op::BoolIs:
            return ParameterType::Bool;
        case Op::Trigger:
            return ParameterType::Trigger;
        default:
            return ParameterType::Int;
        }
    }
};

} // namespace eng
