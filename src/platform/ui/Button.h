#pragma once
// A button: a picture per state (normal, pressed, disabled) and the calls it makes by name
// when clicked, that is pressed and released on the button while it responds.

#include "Control.h"
#include "Texture.h"
#include "UiCall.h"

#include <string>
#include <utility>
#include <vector>

namespace eng {

/// How a button looks in one state: a texture (a plain rectangle without one) and its tint.
struct ButtonLook {
    Vec4 color{1.0f};
    TexturePtr texture;
};

enum class ButtonState { Normal, Pressed, Disabled };

class Button : public Control {
    ENG_COMPONENT(Button, Control)
  public:
    ButtonLook normalLook;
    ButtonLook pressedLook{{0.78f, 0.78f, 0.78f, 1.0f}, nullptr};
    ButtonLook disabledLook{{0.78f, 0.78f, 0.78f, 0.5f}, nullptr};
    /// Calls made on every click, in order.
    std::vector<UiCall> onClick;

    /// Adds a click call: `operation` with `arg` on the components of `target`.
    void addCall(GameObject& target, std::string operation, CallArg arg = {});
    /// Disabled when not interactable, pressed while a pointer holds it on it.
    virtual ButtonState state() const;
    /// The look of the current state.
    const ButtonLook& currentLook() const;
    /// Makes the click calls now, as a click would; no checks.
    void click();

    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;
    void pointerCancel(PointerId pointer) override;
    void onDisable() override { holders_.clear(); }

  private:
    struct Holder {
        PointerId pointer;
        bool inside;
    };
    std::vector<Holder> holders_;
};

} // namespace eng
