#include "NoticeCard.h"

#include "platform/core/Engine.h"
#include "platform/ui/Label.h"

namespace menus {

void NoticeCard::show(const std::string& text) {
    text_ = text;
    shownFor_ = 0.0f;
    if (line) line->text = text;
    if (card) card->setActive(true);
    if (onShow) onShow(text);
}

bool NoticeCard::showing() const {
    return card && card->activeSelf();
}

void NoticeCard::onUpdate() {
    if (!showing()) return;
    // Real time: a paused level (time scale 0) must not keep the line up for good. Under a
    // full-screen ad the hosts run no frames, so the line waits for the player to come back.
    shownFor_ += engine().time().unscaledDeltaTime;
    if (shownFor_ >= kSeconds) card->setActive(false);
}

void showNotice(eng::Engine& engine, const std::string& text) {
    if (auto* notice = engine.findObjectOfType<NoticeCard>()) notice->show(text);
}

} // namespace menus
