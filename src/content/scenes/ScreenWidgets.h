#pragma once
// What every screen of the game is built from: canvases, slate panels, labels, pictures,
// rounded buttons in three styles, and the black fade objects of the screen transitions.
// Everything is laid out in reference pixels of a 1920 × 1080 screen.

#include "levelplay/Palette.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Label.h"
#include "platform/ui/Texture.h"

#include <string>

namespace eng {
class Button;
class Canvas;
class GameObject;
class Image;
class Panel;
class Scene;
class Slider;
} // namespace eng

namespace screens {

/// Sort order of a screen's own canvas.
inline constexpr int kScreenSortOrder = 0;
/// Sort order of pop-up panels over the screen (exit confirmation, level description).
inline constexpr int kPopupSortOrder = 10;
/// Sort order of the fades: at or above 1000 a canvas draws after the overlay pass, so a fade
/// covers the splash logo and the scope too.
inline constexpr int kFadeSortOrder = 1000;
/// Seconds of a fade from or to black.
inline constexpr float kFadeSeconds = 0.5f;
/// Operation the end of a fade to black calls on the screen's controller.
inline constexpr const char* kActivateScene = "ActivateScene";

/// Colour of a disabled button, opaque so that a cover of the same colour hides what the
/// button shows (the number under a level's lock).
inline constexpr eng::Vec4 kDisabledColor = eng::colorFromHex(0x30363d);

/// A fixed-size placement: `size` reference pixels, its `pivot` (fractions of the size) at
/// `position` reference pixels from the `anchor` point of the parent (fractions, top left 0).
struct Place {
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 position{0.0f, 0.0f};
    eng::Vec2 size{100.0f, 100.0f};
    eng::Vec2 pivot{0.5f, 0.5f};
};

/// A placement centred on its parent's centre, moved by `offset` reference pixels.
inline Place centred(eng::Vec2 size, eng::Vec2 offset = {0.0f, 0.0f}) {
    return {{0.5f, 0.5f}, offset, size, {0.5f, 0.5f}};
}

/// How a button looks: the amber call to action, the slate everyday button, or a quiet one
/// for going back.
enum class ButtonStyle { Primary, Secondary, Quiet };

/// Text settings of a label.
struct TextStyle {
    float fontSize = 36.0f;
    bool bold = false;
    eng::TextAlign align = eng::TextAlign::Center;
    eng::Vec4 color = Palette::kText;
    /// A soft dark copy behind the text, for text straight over the diorama.
    bool shadow = false;
};

/// A root object with a canvas of `sortOrder`.
eng::Canvas& addCanvas(eng::Scene& scene, std::string name, int sortOrder = kScreenSortOrder);
/// A child object of `parent` with a canvas of its own (it draws by its own sort order).
eng::Canvas& addCanvas(eng::GameObject& parent, std::string name, int sortOrder);

/// A rounded slate panel (85 % opaque, a light rim) that keeps pointer hits off what lies
/// under it; its picture is painted for its size once per process.
eng::Panel& addPanel(eng::GameObject& parent, std::string name, const Place& place);
/// A plain rectangle of `color` stretched over the whole parent (screen backgrounds, dims);
/// it takes no pointer hits.
eng::Image& addFill(eng::GameObject& parent, std::string name, const eng::Vec4& color);
/// A panel stretched over the whole parent, `alpha` opaque black: it dims what lies under it
/// and takes its pointer hits (behind pop-ups).
eng::Panel& addBackdrop(eng::GameObject& parent, std::string name, float alpha);
/// A thin amber bar: the one accent on a panel (under titles, along edges).
eng::Image& addAccent(eng::GameObject& parent, std::string name, const Place& place);
/// A rounded cover of `color` over the whole of `button`, drawn above what the button holds
/// so far (a scrim that greys out a locked button).
eng::Image& addCover(eng::Button& button, std::string name, const eng::Vec4& color);
/// Corner radius of the game's buttons, reference pixels (as the renderer draws them).
inline constexpr float kButtonRadius = 14.0f;
/// A label of `text` in `style`.
eng::Label& addLabel(eng::GameObject& parent, std::string name, std::string text,
                     const Place& place, const TextStyle& style = {});
/// A picture; without a texture a plain rectangle in `color`.
eng::Image& addImage(eng::GameObject& parent, std::string name, const Place& place,
                     eng::TexturePtr texture, const eng::Vec4& color = eng::Vec4(1.0f));

/// A rounded button on an object named `name` with its caption on a child named "Caption"
/// (empty text: no caption). Pressed and disabled looks follow the style.
eng::Button& addButton(eng::GameObject& parent, std::string name, std::string text,
                       const Place& place, ButtonStyle style = ButtonStyle::Secondary,
                       float fontSize = 40.0f);
/// A button as above whose click calls `operation` with `arg` on the components of `target`.
eng::Button& addButton(eng::GameObject& parent, std::string name, std::string text,
                       const Place& place, ButtonStyle style, eng::GameObject& target,
                       std::string operation, eng::CallArg arg = {});

/// A horizontal slider from `min` to `max`: a dark track, filled in amber up to its white
/// handle. Its value starts at `min`.
eng::Slider& addSlider(eng::GameObject& parent, std::string name, const Place& place,
                       float min = 0.0f, float max = 1.0f);

/// The fade-in object: a black full-screen fade on its own top canvas, built inactive, that
/// clears in kFadeSeconds of real time once activated and then deactivates itself.
eng::GameObject& addFromBlack(eng::Scene& scene, std::string name = "FromBlack");
/// The fade-out object: built inactive; once activated it darkens to black in kFadeSeconds
/// of real time, taking every pointer hit, and then calls `ActivateScene` on the components
/// of `controller`.
eng::GameObject& addToBlack(eng::Scene& scene, eng::GameObject& controller,
                            std::string name = "ToBlack");
/// The fade-out object as a child of `parent` (a presentation that activates it by path).
eng::GameObject& addToBlack(eng::GameObject& parent, eng::GameObject& controller,
                            std::string name = "ToBlack");

} // namespace screens
