#include "Component.h"

#include "Engine.h"
#include "Log.h"
#include "internal/ComponentPool.h"

namespace eng {

void* Component::operator new(std::size_t size) {
    return detail::componentAlloc(size);
}

void Component::operator delete(void* p, std::size_t size) {
    detail::componentFree(p, size);
}

const ClassInfo& Component::staticClass() {
    static const ClassInfo info = [] {
        // The root class: no base, no operations, no per-frame hooks.
        return ClassInfo::make<Component, Component>("Component", 0u, nullptr);
    }();
    return info;
}

Component::~Component() = default;

Engine& Component::engine() const {
    return owner_->engine();
}

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) engine().lifecycle().enabledChanged(*this);
}

bool Component::call(std::string_view method, const CallArg& arg) {
    const MethodEntry* entry = classInfo().method(method);
    if (!entry) {
        Log::warning(classInfo().name() + " has no operation \"" + std::string(method) +
                     "\" (object \"" + owner_->name() + "\")");
        return false;
    }
    entry->invoke(*this, arg);
    return true;
}

void Component::invoke(const std::string& method, float delaySeconds) {
    engine().scheduler().invoke(*this, method, engine().time().time + delaySeconds, 0.0f);
}

void Component::invokeRepeating(const std::string& method, float firstSeconds,
                                float repeatSeconds) {
    if (repeatSeconds <= 0.0f) {
        Log::warning("invokeRepeating of \"" + method + "\" needs a repeat time above 0");
        return;
    }
    // Times are added to the scaled clock: at time 10 with firstSeconds 2, the first call is due
    // at 12.
    engine().scheduler().invoke(*this, method, engine().time().time + firstSeconds, repeatSeconds);
}

void Component::cancelInvoke() {
    ++invokeEpoch_;
}

void Component::cancelInvoke(const std::string& method) {
    engine().scheduler().cancel(*this, &method);
}

bool Component::isInvoking(const std::string& method) const {
    return engine().scheduler().pending(*this, method);
}

void Component::startRoutine(Routine routine) {
    engine().scheduler().startRoutine(*this, std::move(routine), engine().time());
}

void Component::stopAllRoutines() {
    engine().scheduler().stopRoutines(*this);
}

} // namespace eng
