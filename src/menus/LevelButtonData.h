#pragma once
// What the level selection knows of one level button: the button, its lock picture and the
// level's description.

#include "platform/core/Component.h"

#include <string>

namespace eng {
class Button;
}

class LevelButtonData : public eng::Component {
    ENG_COMPONENT(LevelButtonData, eng::Component)
  public:
    /// The level's button; a locked one is not interactable in the scene.
    eng::Handle<eng::Button> button;
    /// The lock picture shown over a locked button.
    eng::Handle<eng::GameObject> lockImg;
    /// The level's description, shown when it is picked.
    std::string description;

    /// The level's button, or nullptr.
    eng::Button* GetButton() const { return button.get(); }
    /// The lock picture, or nullptr.
    eng::GameObject* GetLockImg() const { return lockImg.get(); }
    /// The level's description text.
    const std::string& GetDescription() const { return description; }
};
