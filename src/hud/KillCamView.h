#pragma once
// The picture while bullet time films a shot: the play screen and the touch controls fade out,
// a thin letterbox slides in, and what the shot did is told in the bottom bar, clear of the
// soldier in the middle: "HEADSHOT" on a killing head hit, and the "+20" of the kill beside
// it. Everything returns when the sequence ends. It reads the action camera and the
// combat feed and decides nothing.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

namespace eng {
class ActionCamera;
class Canvas;
class Label;
class Widget;
} // namespace eng

namespace hud {

class KillCamView : public eng::Component {
    ENG_COMPONENT(KillCamView, eng::Component)
  public:
    /// Share of the screen's height each bar takes once in.
    static constexpr float kBarShare = 0.1f;
    /// Real seconds the bars take to slide in or out, and the screens to fade.
    static constexpr float kSlideSeconds = 0.15f;

    /// Canvases hidden while a shot is filmed (the play screen, the touch controls).
    std::vector<eng::Handle<eng::Canvas>> hidden;
    /// The letterbox bars.
    eng::Handle<eng::Widget> top;
    eng::Handle<eng::Widget> bottom;
    /// "HEADSHOT" in the bottom bar.
    eng::Handle<eng::Label> headshot;
    /// The kill's score label: at its own place in play, in the bottom bar while filming.
    eng::Handle<eng::Widget> score;

    /// True while the action camera films.
    bool filming() const;
    /// How far the letterbox is in, 0 to 1.
    float shown() const { return shown_; }

    void onStart() override;
    void onUpdate() override;

  private:
    struct Spot {
        eng::Vec2 anchorMin{0.5f}, anchorMax{0.5f}, offsetMin{0.0f}, offsetMax{0.0f};
    };
    void placeScore(bool inBar);

    eng::Handle<eng::ActionCamera> action_;
    std::uint64_t filmFrom_ = 0;
    Spot scoreRest_;
    float shown_ = 0.0f;
    bool wasFilming_ = false;
    bool scoreAway_ = false;
};

} // namespace hud
