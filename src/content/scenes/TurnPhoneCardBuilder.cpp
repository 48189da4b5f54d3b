#include "TurnPhoneCardBuilder.h"

#include "LevelHud.h"
#include "ScreenWidgets.h"
#include "levelplay/Palette.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"

namespace content {
namespace {

using screens::Place;

// Laid out for a portrait phone, so that the card needs no scaling there.
constexpr eng::Vec2 kPortraitReference{1080.0f, 1920.0f};
constexpr eng::Vec4 kNote = eng::colorFromHex(0xffffff, 0.75f);
constexpr eng::Vec4 kDarkScreen = eng::colorFromHex(0x0f1216);
// The turned phone lights up in the sky's colours: that is how the game is seen.
constexpr eng::Vec4 kLitScreen = Palette::kSkyTop;

// A phone outline: a slate body with its screen inset.
void phone(eng::GameObject& parent, const char* name, eng::Vec2 offset, eng::Vec2 size,
           const eng::Vec4& screenColor) {
    eng::GameObject& body =
        screens::addPanel(parent, name, screens::centred(size, offset)).gameObject();
    body.getComponent<eng::Panel>()->blocksPointer = false;
    const float rim = 18.0f;
    screens::addImage(body, "Screen", screens::centred(size - eng::Vec2(2.0f * rim)), nullptr,
                      screenColor);
}

void build(eng::GameObject& root, menus::TurnPhoneCard& turn) {
    eng::Canvas& canvas =
        screens::addCanvas(root, "TurnPhoneCanvas", menus::TurnPhoneCard::kSortOrder);
    canvas.referenceResolution = kPortraitReference;
    eng::GameObject& card = canvas.gameObject();
    // Opaque, and it takes every touch: nothing of the squeezed game shows or answers.
    eng::Panel& back = screens::addBackdrop(card, "Backdrop", 1.0f);
    back.color = Palette::kSlate;
    phone(card, "Upright", {-190.0f, -260.0f}, {180.0f, 320.0f}, kDarkScreen);
    screens::addLabel(card, "Arrow", "\u2192", screens::centred({140.0f, 140.0f}, {20.0f, -260.0f}),
                      {110.0f, true, eng::TextAlign::Center, Palette::kAmber});
    phone(card, "Sideways", {250.0f, -260.0f}, {320.0f, 180.0f}, kLitScreen);
    screens::addLabel(card, "Title", "TURN YOUR PHONE",
                      screens::centred({1000.0f, 100.0f}, {0.0f, 20.0f}), {76.0f, true});
    screens::addAccent(card, "Accent", screens::centred({180.0f, 8.0f}, {0.0f, 100.0f}));
    screens::addLabel(card, "Note", "Longshot plays in landscape.",
                      screens::centred({1000.0f, 70.0f}, {0.0f, 160.0f}),
                      {46.0f, false, eng::TextAlign::Center, kNote});
    card.setActive(false);
    turn.card = &card;
}

} // namespace

menus::TurnPhoneCard& installTurnPhoneCard(eng::Engine& engine) {
    if (auto* existing = engine.findObjectOfType<menus::TurnPhoneCard>()) return *existing;
    eng::GameObject& root = engine.createObject(menus::TurnPhoneCard::kObjectName);
    engine.dontDestroyOnLoad(root);
    auto& turn = root.addComponent<menus::TurnPhoneCard>();
    build(root, turn);
    return turn;
}

} // namespace content
