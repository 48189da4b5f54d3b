#include "ScriptPlayer.h"

#include "ReplayRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace app {
namespace {

void warn(const ScriptAction& a, const std::string& what) {
    eng::Log::warning("input script line " + std::to_string(a.line) + ": " + what);
}

} // namespace

void ScriptPlayer::runDue(double hostSeconds) {
    while (next_ < actions_.size() && actions_[next_].at <= hostSeconds + 1e-9) {
        const ScriptAction& a = actions_[next_++];
        using K = ScriptAction::Kind;
        // Input reaches a replay through the merged frames; the rest is kept as it is done.
        bool viaInput = a.kind == K::Hold || a.kind == K::Tap || a.kind == K::Axis;
        if (recorder_ && !viaInput) recorder_->scriptAction(a);
        perform(engine_, a);
    }
}

void ScriptPlayer::perform(eng::Engine& engine, const ScriptAction& a) {
    using K = ScriptAction::Kind;
    eng::Input* input = engine.service<eng::Input>();
    eng::UiSystem* ui = engine.service<eng::UiSystem>();
    switch (a.kind) {
    case K::Hold:
    case K::Tap: {
        auto what = eng::holdableFromName(a.name);
        if (!input || !what) return warn(a, "no input for " + a.name);
        if (a.kind == K::Hold)
            input->script().hold(*what, static_cast<float>(a.seconds));
        else
            input->script().tap(*what);
        return;
    }
    case K::Axis: {
        auto axis = eng::axisFromName(a.name);
        if (!input || !axis) return warn(a, "no input for " + a.name);
        input->script().setAxis(*axis, a.value, static_cast<float>(a.seconds));
        return;
    }
    case K::Click:
    case K::Slider: {
        if (!ui) return warn(a, "no screen widgets in this run");
        eng::UiCommandResult r =
            a.kind == K::Click ? ui->click(a.name) : ui->setSlider(a.name, a.value);
        if (!r)
            warn(a, (a.kind == K::Click ? "click \"" : "slider \"") + a.name + "\": " + r.reason);
        return;
    }
    case K::Call: {
        eng::Component* c = engine.findComponentByClassName(a.name);
        if (!c) return warn(a, "no active " + a.name + " for " + a.operation);
        if (!c->classInfo().method(a.operation))
            return warn(a, a.name + " has no operation " + a.operation);
        eng::CallArg arg;
        std::visit([&](const auto& v) { arg = v; }, a.arg);
        c->call(a.operation, arg);
        return;
    }
    case K::Pause:
        engine.notifyAppPause(true);
        return;
    case K::Resume:
        engine.notifyAppPause(false);
        return;
    case K::Quit:
        engine.requestQuit();
        return;
    }
}

} // namespace app
