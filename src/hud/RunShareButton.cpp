#include "RunShareButton.h"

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

} // namespace content
