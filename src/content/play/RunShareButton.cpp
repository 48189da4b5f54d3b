#include "RunShareButton.h"

#include "content/scenes/ScreenWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReplayShelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace content {

void RunShareButton::bindMethods(eng::MethodBinder<RunShareButton>& b) {
    b.bind("ShareRun", &RunShareButton::ShareRun);
}

void RunShareButton::onEnable() {
    if (caption) caption->text = kCaption;
}

void RunShareButton::ShareRun() {
    eng::ReplayShelf* shelf = engine().service<eng::ReplayShelf>();
    if (!shelf || !shelf->sharesRuns()) return;
    const std::string said = shelf->shareRun();
    if (caption) caption->text = said.empty() ? kNotShared : said;
}

void addRunShareButton(eng::GameObject& layer) {
    const eng::ReplayShelf* shelf = layer.engine().service<eng::ReplayShelf>();
    if (!shelf || !shelf->sharesRuns()) return;
    // In the corner, clear of the dialog and of the save button at every screen shape; tall
    // enough for a thumb on the smallest phone the layout scales to.
    eng::Button& button = screens::addButton(
        layer, "ShareRunButton", RunShareButton::kCaption,
        {{1.0f, 1.0f}, {-48.0f, -44.0f}, {340.0f, 128.0f}, {1.0f, 1.0f}},
        screens::ButtonStyle::Secondary);
    auto& sharer = button.gameObject().addComponent<RunShareButton>();
    if (eng::GameObject* c = button.gameObject().child("Caption"))
        sharer.caption = c->getComponent<eng::Label>();
    button.addCall(button.gameObject(), "ShareRun");
}

} // namespace content
