#include "NoticeCardBuilder.h"

#include "ScreenWidgets.h"
#include "levelplay/Palette.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"

namespace content {
namespace {

constexpr eng::Vec2 kStrip{1240.0f, 96.0f};
constexpr float kTopGap = 28.0f;
constexpr float kFontSize = 34.0f;

void build(eng::GameObject& root, menus::NoticeCard& notice) {
    eng::Canvas& canvas = screens::addCanvas(root, "NoticeCanvas", menus::NoticeCard::kSortOrder);
    eng::GameObject& card = canvas.gameObject();
    const screens::Place top{{0.5f, 0.0f}, {0.0f, kTopGap}, kStrip, {0.5f, 0.0f}};
    eng::Panel& strip = screens::addPanel(card, "Strip", top);
    // A line to read, not a control: touches go to the screen under it.
    strip.blocksPointer = false;
    eng::GameObject& body = strip.gameObject();
    screens::addAccent(body, "Accent", {{0.0f, 0.5f}, {14.0f, 0.0f}, {8.0f, 56.0f}, {0.0f, 0.5f}});
    notice.line =
        &screens::addLabel(body, "Line", "", screens::centred(kStrip - eng::Vec2(80.0f, 0.0f)),
                           {kFontSize, true, eng::TextAlign::Center, Palette::kText});
    card.setActive(false);
    notice.card = &card;
}

} // namespace

menus::NoticeCard& installNoticeCard(eng::Engine& engine) {
    if (auto* existing = engine.findObjectOfType<menus::NoticeCard>()) return *existing;
    eng::GameObject& root = engine.createObject(menus::NoticeCard::kObjectName);
    engine.dontDestroyOnLoad(root);
    auto& notice = root.addComponent<menus::NoticeCard>();
    build(root, notice);
    return notice;
}

} // namespace content
