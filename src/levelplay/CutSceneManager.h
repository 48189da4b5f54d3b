#pragma once
// The steps of a level's intro, which the player rig's intro animation calls by name: scope
// effect on and off, zoom steps, trucks set driving, view sway on and off, and the end of the
// intro, which starts play. A skip button is offered once the level's intro has been seen.

#include "platform/core/Component.h"

class CutSceneManager : public eng::Component {
    ENG_COMPONENT(CutSceneManager, eng::Component)
  public:
    /// Zoom steps of DoAdjustZoom and ReAdjustZoom.
    static constexpr int kZoomSteps = 5;

    /// The weapon handler on the same rig; found at start.
    eng::Handle<eng::Component> gunHanddle;
    /// Input routing of the level's screen controls; activated when the intro ends.
    eng::Handle<eng::GameObject> eventSystem;
    /// The skip button; shown only when the intro was seen before.
    eng::Handle<eng::GameObject> skipBtn;

    /// Toggles the scope on, then shows the side overlays.
    void ShowEffect();
    /// Steps the zoom up five times.
    void DoAdjustZoom();
    /// Steps the zoom down five times.
    void ReAdjustZoom();
    /// Sets the current level's trucks driving.
    void EnableTrucksMovement();
    /// Turns the view's sway on.
    void EnableNoise();
    /// Turns the view's sway off.
    void DisableNoise();
    /// Ends the intro: play starts, the scope toggles off, the side overlays hide.
    void HideEffect();
    /// Stops the intro animation on the rig.
    void DisableAnimator();
    /// The skip button: click, end the intro, zoom back down, stop the animation.
    void OnSkip();

    void onStart() override;

    static void bindMethods(eng::MethodBinder<CutSceneManager>& m);

  private:
    void zoom();
    void adjustZoom(int delta);
    void setNoise(bool on);
};
