#include "ScreenWidgets.h"

#include "content/assets/Textures.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ControllerBuilder.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"

#include <memory>
#include <utility>

namespace screens {
namespace {

// Slate shades around the panel colour: buttons must stand out from the panel they sit on.
constexpr eng::Vec4 kButtonSlate = eng::colorFromHex(0x2e3740, 0.95f);
constexpr eng::Vec4 kButtonSlatePressed = eng::colorFromHex(0x141820, 0.95f);
constexpr eng::Vec4 kAmberPressed = eng::colorFromHex(0xb97a1e);
constexpr eng::Vec4 kQuietPressed = eng::colorFromHex(0x0d1014, 0.9f);
constexpr eng::Vec4 kPanelRim = eng::colorFromHex(0x3a424c, 0.9f);
constexpr float kPanelRadius = 24.0f;
constexpr float kPanelRimWidth = 3.0f;
constexpr eng::Vec4 kShadow = eng::colorFromHex(0x000000, 0.45f);
constexpr eng::Vec2 kShadowOffset{3.0f, 4.0f};
constexpr eng::Vec4 kSliderTrack = eng::colorFromHex(0x0f1216, 0.9f);

struct Looks {
    eng::Vec4 normal, pressed, disabled, caption;
};

Looks looksOf(ButtonStyle style) {
    switch (style) {
    case ButtonStyle::Primary:
        return {Palette::kAmber, kAmberPressed, kDisabledColor, Palette::kSlate};
    case ButtonStyle::Quiet:
        return {Palette::kPanel, kQuietPressed, kDisabledColor, Palette::kText};
    case ButtonStyle::Secondary:
        break;
    }
    return {kButtonSlate, kButtonSlatePressed, kDisabledColor, Palette::kText};
}

// Panels and covers of every size are nine-slices of one small picture each: its corners
// hold the rounding and the rim, its edges and middle are plain and stretch.
constexpr float kPanelSlice = kPanelRadius + kPanelRimWidth + 1.0f;
constexpr float kCoverSlice = kButtonRadius + 2.0f;

eng::TexturePtr slicePicture(float border, float radius, const eng::Vec4& fill,
                             const eng::Vec4& rim, float rimWidth, const char* name) {
    const int side = 2 * static_cast<int>(border) + 8;
    return content::Textures::roundedRect(side, side, radius, fill, rim, rimWidth, name);
}

const eng::TexturePtr& panelPicture() {
    static const eng::TexturePtr picture = slicePicture(kPanelSlice, kPanelRadius, Palette::kPanel,
                                                        kPanelRim, kPanelRimWidth, "Panel");
    return picture;
}

const eng::TexturePtr& coverPicture() {
    static const eng::TexturePtr picture =
        slicePicture(kCoverSlice, kButtonRadius, eng::kColorWhite, eng::kColorClear, 0.0f, "Cover");
    return picture;
}

template <class W> W& placed(W& widget, const Place& p) {
    widget.place(p.anchor, p.position, p.size, p.pivot);
    return widget;
}

// One controller per direction, shared by every fade of the game.
std::shared_ptr<const eng::AnimatorController> fadeController(bool toBlack) {
    eng::Timeline t;
    t.length = kFadeSeconds;
    if (toBlack) {
        t.alpha("", {{0.0f, 0.0f}, {kFadeSeconds, 1.0f}});
        t.event(kFadeSeconds, kActivateScene);
    } else {
        t.alpha("", {{0.0f, 1.0f}, {kFadeSeconds, 0.0f}});
        // Once clear, the fade is gone, so it neither draws nor holds anything up.
        t.active("", {{0.0f, true}, {kFadeSeconds, false}});
    }
    eng::ControllerBuilder b(toBlack ? "ToBlack" : "FromBlack");
    b.state("Fade", std::move(t));
    return b.build();
}

const std::shared_ptr<const eng::AnimatorController>& fromBlackController() {
    static const auto controller = fadeController(false);
    return controller;
}

const std::shared_ptr<const eng::AnimatorController>& toBlackController() {
    static const auto controller = fadeController(true);
    return controller;
}

// A full-screen black image on its own top canvas, playing `controller` on the real clock
// (fades must run while a level's pause holds the game clock at 0).
eng::GameObject& makeFade(eng::GameObject& o, float startAlpha, bool blocks,
                          const std::shared_ptr<const eng::AnimatorController>& controller) {
    o.addComponent<eng::Canvas>().sortOrder = kFadeSortOrder;
    auto& black = o.addComponent<eng::Image>();
    black.stretch();
    black.fullBleed = true;
    black.color = eng::colorFromHex(0x000000, startAlpha);
    black.blocksPointer = blocks;
    o.addComponent<eng::Animator>(controller).setUnscaledTime(true);
    o.setActive(false);
    return o;
}

eng::GameObject& makeToBlack(eng::GameObject& o, eng::GameObject& controller) {
    makeFade(o, 0.0f, true, toBlackController());
    o.getComponent<eng::Animator>()->setEventTarget(&controller);
    return o;
}

} // namespace

eng::Canvas& addCanvas(eng::Scene& scene, std::string name, int sortOrder) {
    auto& canvas = scene.createObject(std::move(name)).addComponent<eng::Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

eng::Canvas& addCanvas(eng::GameObject& parent, std::string name, int sortOrder) {
    auto& canvas = parent.createChild(std::move(name)).addComponent<eng::Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

eng::Panel& addPanel(eng::GameObject& parent, std::string name, const Place& place) {
    auto& panel = parent.createChild(std::move(name)).addComponent<eng::Panel>();
    panel.texture = panelPicture();
    panel.sliceBorder = kPanelSlice;
    return placed(panel, place);
}

eng::Image& addFill(eng::GameObject& parent, std::string name, const eng::Vec4& color) {
    auto& fill = parent.createChild(std::move(name)).addComponent<eng::Image>();
    fill.color = color;
    fill.stretch();
    fill.fullBleed = true;
    return fill;
}

eng::Panel& addBackdrop(eng::GameObject& parent, std::string name, float alpha) {
    auto& panel = parent.createChild(std::move(name)).addComponent<eng::Panel>();
    panel.color = eng::colorFromHex(0x000000, alpha);
    panel.stretch();
    panel.fullBleed = true;
    return panel;
}

eng::Image& addAccent(eng::GameObject& parent, std::string name, const Place& place) {
    return addImage(parent, std::move(name), place, nullptr, Palette::kAmber);
}

eng::Image& addCover(eng::Button& button, std::string name, const eng::Vec4& color) {
    auto& cover = button.gameObject().createChild(std::move(name)).addComponent<eng::Image>();
    cover.texture = coverPicture();
    cover.sliceBorder = kCoverSlice;
    cover.color = color;
    cover.stretch();
    return cover;
}

eng::Label& addLabel(eng::GameObject& parent, std::string name, std::string text,
                     const Place& place, const TextStyle& style) {
    if (style.shadow) {
        TextStyle shade = style;
        shade.shadow = false;
        shade.color = kShadow;
        Place behind = place;
        behind.position += kShadowOffset;
        addLabel(parent, name + "Shadow", text, behind, shade);
    }
    auto& label = parent.createChild(std::move(name)).addComponent<eng::Label>(std::move(text));
    label.fontSize = style.fontSize;
    label.bold = style.bold;
    label.align = style.align;
    label.color = style.color;
    return placed(label, place);
}

eng::Image& addImage(eng::GameObject& parent, std::string name, const Place& place,
                     eng::TexturePtr texture, const eng::Vec4& color) {
    auto& image = parent.createChild(std::move(name)).addComponent<eng::Image>(std::move(texture));
    image.color = color;
    image.preserveAspect = image.texture != nullptr;
    return placed(image, place);
}

eng::Button& addButton(eng::GameObject& parent, std::string name, std::string text,
                       const Place& place, ButtonStyle style, float fontSize) {
    eng::GameObject& o = parent.createChild(std::move(name));
    auto& button = placed(o.addComponent<eng::Button>(), place);
    const Looks looks = looksOf(style);
    button.normalLook.color = looks.normal;
    button.pressedLook.color = looks.pressed;
    button.disabledLook.color = looks.disabled;
    if (!text.empty()) {
        auto& caption = o.createChild("Caption").addComponent<eng::Label>(std::move(text));
        caption.stretch();
        caption.fontSize = fontSize;
        caption.bold = true;
        caption.color = looks.caption;
    }
    return button;
}

eng::Button& addButton(eng::GameObject& parent, std::string name, std::string text,
                       const Place& place, ButtonStyle style, eng::GameObject& target,
                       std::string operation, eng::CallArg arg) {
    eng::Button& button = addButton(parent, std::move(name), std::move(text), place, style);
    button.addCall(target, std::move(operation), std::move(arg));
    return button;
}

eng::Slider& addSlider(eng::GameObject& parent, std::string name, const Place& place, float min,
                       float max) {
    auto& slider = placed(parent.createChild(std::move(name)).addComponent<eng::Slider>(), place);
    slider.trackColor = kSliderTrack;
    slider.fillColor = Palette::kAmber;
    slider.handleColor = Palette::kText;
    slider.setRange(min, max);
    slider.setValueWithoutNotify(min);
    return slider;
}

eng::GameObject& addFromBlack(eng::Scene& scene, std::string name) {
    return makeFade(scene.createObject(std::move(name)), 1.0f, false, fromBlackController());
}

eng::GameObject& addToBlack(eng::Scene& scene, eng::GameObject& controller, std::string name) {
    return makeToBlack(scene.createObject(std::move(name)), controller);
}

eng::GameObject& addToBlack(eng::GameObject& parent, eng::GameObject& controller,
                            std::string name) {
    return makeToBlack(parent.createChild(std::move(name)), controller);
}

} // namespace screens
