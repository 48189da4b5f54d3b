#pragma once
// The scoped shot's flash and smoke, built into the play panel.

namespace eng {
class GameObject;
}

namespace content {

/// Builds the flash and the smoke seen through the scope on a shot into the play panel `play`.
void buildScopeShotFlash(eng::GameObject& play);

} // namespace content
