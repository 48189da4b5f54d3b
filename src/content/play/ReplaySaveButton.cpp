#include "ReplaySaveButton.h"

#include "content/scenes/ScreenWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReplayShelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace content {

void ReplaySaveButton::bindMethods(eng::MethodBinder<ReplaySaveButton>& b) {
    b.bind("SaveReplay", &ReplaySaveButton::SaveReplay);
}

void ReplaySaveButton::onEnable() {
    // Each showing of the panel offers a fresh save of the run as it now stands.
    if (caption) caption->text = kCaption;
}

void ReplaySaveButton::SaveReplay() {
    eng::ReplayShelf* shelf = engine().service<eng::ReplayShelf>();
    if (!shelf) return;
    bool saved = !shelf->saveReplay(label).empty();
    if (caption) caption->text = saved ? kSaved : kNotSaved;
}

void addReplaySaveButton(eng::GameObject& layer, const std::string& label) {
    if (!layer.engine().service<eng::ReplayShelf>()) return;
    // Below the panel's dialog, clear of its buttons at every screen shape.
    eng::Button& button = screens::addButton(
        layer, "SaveReplayButton", ReplaySaveButton::kCaption,
        {{0.5f, 1.0f}, {0.0f, -70.0f}, {420.0f, 84.0f}, {0.5f, 1.0f}}, screens::ButtonStyle::Quiet);
    auto& saver = button.gameObject().addComponent<ReplaySaveButton>();
    saver.label = label;
    if (eng::GameObject* c = button.gameObject().child("Caption"))
        saver.caption = c->getComponent<eng::Label>();
    button.addCall(button.gameObject(), "SaveReplay");
}

} // namespace content
