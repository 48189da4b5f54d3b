#include "TouchRig.h"

#include "Input.h"
#include "TouchButton.h"
#include "TouchLookPad.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

#include <cmath>
#include <memory>

namespace eng {
namespace {

// A white disc with a soft rim; the buttons tint it.
TexturePtr makeDisc(int size) {
    auto t = std::make_shared<Texture>(size, size, Rgba8{}, "touch-disc");
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the disc's centre. At size 128, r is 64: pixel
            // (127, 64) lies about 63.5 out and gets an alpha factor near 0.5, while the corners
            // lie beyond r and clamp to 0.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float a = math::clamp01(r - d); // one pixel of edge smoothing
            // Beyond 85 % of the radius, 54.4 pixels at size 128, the disc keeps its full alpha;
            // further in, 0.55 brings 255 down to 140, which leaves a fainter face inside a bright
            // ring.
            float ring = d > r * 0.85f ? 1.0f : 0.55f;
            t->setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(255.0f * a * ring)});
        }
    return t;
}

struct ButtonLayout {
    const char* name;
    const char* caption;
    InputHoldable standsFor;
    Vec2 anchor;
    Vec2 position; // reference pixels from the anchor to the centre
    float size;
};

TouchButton& makeButton(GameObject& parent, const ButtonLayout& layout, const TexturePtr& disc) {
    GameObject& o = parent.createChild(layout.name);
    auto& b = o.addComponent<TouchButton>(layout.standsFor);
    b.place(layout.anchor, layout.position, {layout.size, layout.size});
    b.normalLook = {{1.0f, 1.0f, 1.0f, 0.45f}, disc};
    b.pressedLook = {{1.0f, 0.85f, 0.4f, 0.8f}, disc};
    b.disabledLook = {{0.6f, 0.6f, 0.6f, 0.25f}, disc};
    auto& caption = o.createChild("Caption").addComponent<Label>(layout.caption);
    caption.stretch();
    // A fifth of the button's size keeps captions in proportion: 48 on the 240 fire button, 28 on
    // the 140 ones.
    caption.fontSize = layout.size * 0.2f;
    caption.bold = true;
    return b;
}

} // namespace

TouchRig& TouchRig::build(Engine& engine, GameObject* parent, const std::string& name) {
    Engine::BuildScope scope(engine);
    GameObject& root = engine.createObject(name, parent);
    root.addComponent<Canvas>().sortOrder = kSortOrder;
    auto& rig = root.addComponent<TouchRig>();
    GameObject& controls = root.createChild("Controls");
    rig.controls = &controls;

    auto& pad = controls.createChild("LookPad").addComponent<TouchLookPad>();
    pad.stretch({0.5f, 0.0f}, {1.0f, 1.0f});
    rig.lookPad = &pad;

    const TexturePtr disc = makeDisc(128);
    const Vec2 bottomRight{1.0f, 1.0f};
    const Vec2 bottomLeft{0.0f, 1.0f};
    rig.fire = &makeButton(
        controls, {"Fire", "FIRE", InputButton::Fire1, bottomRight, {-200.0f, -220.0f}, 240.0f},
        disc);
    rig.scope = &makeButton(
        controls, {"Scope", "SCOPE", InputButton::Fire2, bottomRight, {-420.0f, -330.0f}, 160.0f},
        disc);
    rig.reload = &makeButton(
        controls, {"Reload", "RELOAD", Key::R, bottomRight, {-430.0f, -130.0f}, 140.0f}, disc);
    rig.switchGun = &makeButton(
        controls, {"SwitchGun", "SWITCH", Key::Q, bottomRight, {-420.0f, -560.0f}, 140.0f}, disc);
    rig.holdBreath = &makeButton(
        controls, {"HoldBreath", "BREATH", Key::LeftShift, bottomLeft, {200.0f, -220.0f}, 200.0f},
        disc);
    controls.setActive(false); // until the first frame knows the kind of screen
    return rig;
}

void TouchRig::setLeftHanded(bool left) {
    if (left == leftHanded_) return;
    leftHanded_ = left;
    if (lookPad) lookPad->mirrorHorizontally();
    for (const Handle<TouchButton>& b : {fire, scope, reload, switchGun, holdBreath})
        if (b) b->mirrorHorizontally();
}

void TouchRig::onUpdate() {
    GameObject* c = controls.get();
    if (!c) return;
    const Input* input = Input::find(engine());
    // Without an Input there is no touch screen to ask about, so only `showAlways` can show the
    // controls then.
    bool show = showAlways || (input && input->touchScreen());
    if (c->activeSelf() != show) c->setActive(show);
}

} // namespace eng
