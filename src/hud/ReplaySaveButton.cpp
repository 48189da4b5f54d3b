#include "ReplaySaveButton.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReplayShelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace hud {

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

} // namespace hud
