#pragma once
// A slider: a value between a minimum and a maximum, dragged by a pointer along the track,
// optionally in whole numbers, with calls made by name whenever the value changes.

#include "Control.h"
#include "Texture.h"
#include "UiCall.h"

#include <string>
#include <vector>

namespace eng {

/// The way the value grows along the track.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Control {
    ENG_COMPONENT(Slider, Control)
  public:
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Looks: the track behind, the filled part up to the handle, and the handle.
    Vec4 trackColor{0.2f, 0.2f, 0.2f, 0.8f};
    Vec4 fillColor{0.9f, 0.9f, 0.9f, 1.0f};
    Vec4 handleColor{1.0f};
    TexturePtr handleTexture;
    /// Side of the square handle, reference pixels.
    float handleSize = 48.0f;
    /// Calls made when the value changes; a call with passValue gets the new value.
    std::vector<UiCall> onValueChanged;

    float value() const { return value_; }
    /// Sets the value (clamped, rounded for whole numbers); makes the calls when it changed.
    void setValue(float v);
    /// Sets the value like setValue without making the calls.
    void setValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// Sets the range; a maximum below the minimum is raised to it. The value is kept inside.
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    /// Restricts the value to whole numbers (rounded to the nearest).
    void setWholeNumbers(bool whole);
    /// Where the value lies in the range, 0 to 1.
    float normalizedValue() const;
    /// Sets the value from 0 to 1 of the range; makes the calls when it changed.
    void setNormalizedValue(float t);
    /// Adds a call that receives the new value as a float.
    void addValueCall(GameObject& target, std::string operation);

    /// The value a pointer at `px` (screen pixels) selects.
    float valueAt(Vec2 px) const;
    /// The handle's rectangle, pixels: at least the UI system's smallest thumb.
    Rect handleRect() const;
    /// The track's touch area with the thumb's rectangle.
    Rect touchRect() const override;
    /// The filled part of the track, from its start to the handle's centre, pixels.
    Rect fillRect() const;

    /// True while a pointer holds the handle.
    bool dragging() const { return dragging_; }

    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;
    void pointerCancel(PointerId pointer) override;
    void onDisable() override { dragging_ = false; }

  private:
    float constrain(float v) const;

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    bool dragging_ = false;
    PointerId dragPointer_ = kMousePointer;
};

} // namespace eng
