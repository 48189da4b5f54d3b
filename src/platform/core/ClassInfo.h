#pragma once
// Per-class metadata of components: the class name, the per-frame hooks it asks for, and its
// method table — the operations that delayed calls, animation events, buttons and fade ends
// reach by name.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace eng {

class Component;

enum class ArgType { None, Int, Float, String };

/// An argument of a call by name: nothing, an int, a float or a string.
using CallArg = std::variant<std::monostate, int, float, std::string>;

/// Per-frame hooks a class overrides; only those classes are put on the frame lists.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookOverlay = 1u << 2,
    kHookLateUpdate = 1u << 3,
};

struct MethodEntry {
    ArgType argType = ArgType::None;
    std::function<void(Component&, const CallArg&)> invoke;
};

class ClassInfo;

/// Collects the operations of class T; each class fills it once in its static bindMethods.
template <class T> class MethodBinder {
  public:
    explicit MethodBinder(std::map<std::string, MethodEntry, std::less<>>& table) : table_(table) {}

    /// Binds an operation that takes no argument.
    void bind(const std::string& name, void (T::*fn)()) {
        table_[name] = {ArgType::None, [fn](Component& c, const CallArg&) { (cast(c).*fn)(); }};
    }
    /// Binds an operation that takes an int.
    void bind(const std::string& name, void (T::*fn)(int)) {
        table_[name] = {ArgType::Int,
                        [fn](Component& c, const CallArg& a) { (cast(c).*fn)(asInt(a)); }};
    }
    /// Binds an operation that takes a float.
    void bind(const std::string& name, void (T::*fn)(float)) {
        table_[name] = {ArgType::Float,
                        [fn](Component& c, const CallArg& a) { (cast(c).*fn)(asFloat(a)); }};
    }
    /// Binds an operation that takes a string.
    void bind(const std::string& name, void (T::*fn)(const std::string&)) {
        table_[name] = {ArgType::String,
                        [fn](Component& c, const CallArg& a) { (cast(c).*fn)(asString(a)); }};
    }

  private:
    static T& cast(Component& c) { return static_cast<T&>(c); }
    static int asInt(const CallArg& a) {
        if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
        if (auto* i = std::get_if<int>(&a)) return *i;
        return 0;
    }
    static float asFloat(const CallArg& a) {
        if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
        if (auto* f = std::get_if<float>(&a)) return *f;
        return 0.0f;
    }
    static std::string asString(const CallArg& a) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return {};
    }
    std::map<std::string, MethodEntry, std::less<>>& table_;
};

/// Metadata of one component class, made once per class by ENG_COMPONENT.
class ClassInfo {
  public:
    /// Builds the info of T, whose direct base is Base; the base's operations are inherited.
    template <class T, class Base>
    static ClassInfo make(const char* name, std::uint32_t hooks, const ClassInfo* base) {
        ClassInfo info;
        info.name_ = name;
        info.hooks_ = hooks;
        info.base_ = base;
        if (base) info.methods_ = base->methods_;
        MethodBinder<T> binder(info.methods_);
        if constexpr (!std::is_same_v<decltype(&T::bindMethods), decltype(&Base::bindMethods)>)
            T::bindMethods(binder);
        return info;
    }

    const std::string& name() const { return name_; }
    std::uint32_t hooks() const { return hooks_; }
    /// Info of the base class; nullptr for the root component class.
    const ClassInfo* base() const { return base_; }
    /// The operation bound under name, or nullptr.
    const MethodEntry* method(std::string_view name) const {
        auto it = methods_.find(name);
        return it == methods_.end() ? nullptr : &it->second;
    }
    /// True when this class is `other` or derives from it.
    bool isA(const ClassInfo& other) const {
        for (const ClassInfo* c = this; c; c = c->base_)
            if (c == &other) return true;
        return false;
    }
    /// True when this class or a base of it is named `className`.
    bool isNamed(std::string_view className) const {
        for (const ClassInfo* c = this; c; c = c->base_)
            if (c->name_ == className) return true;
        return false;
    }
    const std::map<std::string, MethodEntry, std::less<>>& methods() const { return methods_; }

  private:
    std::string name_;
    std::uint32_t hooks_ = 0;
    const ClassInfo* base_ = nullptr;
    std::map<std::string, MethodEntry, std::less<>> methods_;
};

namespace detail {
template <class P, class BaseP> constexpr bool overrides() {
    return !std::is_same_v<P, BaseP>;
}
} // namespace detail

} // namespace eng

/// Declares a component class: its metadata and the hooks it overrides. Put it first in the
/// class body; define `static void bindMethods(eng::MethodBinder<Cls>&)` to bind operations.
#define ENG_COMPONENT(Cls, Base)                                                                   \
  public:                                                                                          \
    using Super = Base;                                                                            \
    using ComponentDeclaration = Cls;                                                              \
    static const ::eng::ClassInfo& staticClass() {                                                 \
        static const ::eng::ClassInfo info =                                                       \
            ::eng::ClassInfo::make<Cls, Base>(#Cls, Cls::hookMaskOf(), &Base::staticClass());      \
        return info;                                                                               \
    }                                                                                              \
    const ::eng::ClassInfo& classInfo() const override {                                           \
        return staticClass();                                                                      \
    }                                                                                              \
                                                                                                   \
  private:                                                                                         \
    static constexpr std::uint32_t hookMaskOf() {                                                  \
        using R = ::eng::Component;                                                                \
        return (::eng::detail::overrides<decltype(&Cls::onUpdate), decltype(&R::onUpdate)>()       \
                    ? ::eng::kHookUpdate                                                           \
                    : 0u) |                                                                        \
               (::eng::detail::overrides<decltype(&Cls::onFixedUpdate),                            \
                                         decltype(&R::onFixedUpdate)>()                            \
                    ? ::eng::kHookFixedUpdate                                                      \
                    : 0u) |                                                                        \
               (::eng::detail::overrides<decltype(&Cls::onLateUpdate),                             \
                                         decltype(&R::onLateUpdate)>()                             \
                    ? ::eng::kHookLateUpdate                                                       \
                    : 0u) |                                                                        \
               (::eng::detail::overrides<decltype(&Cls::onOverlay), decltype(&R::onOverlay)>()     \
                    ? ::eng::kHookOverlay                                                          \
                    : 0u);                                                                         \
    }                                                                                              \
                                                                                                   \
  public:
