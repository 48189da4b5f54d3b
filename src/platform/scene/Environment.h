#pragma once
// The light and air of a scene (see EnvironmentSettings). The renderer uses the environment
// enabled last; without one it draws the default golden hour.

#include "EnvironmentSettings.h"
#include "platform/core/Component.h"

namespace eng {

class Environment : public Component, public EnvironmentSettings {
    ENG_COMPONENT(Environment, Component)
  public:
    Environment() = default;
    /// An environment with these settings.
    explicit Environment(const EnvironmentSettings& settings) : EnvironmentSettings(settings) {}

    /// The settings as one value.
    const EnvironmentSettings& settings() const { return *this; }

    void onEnable() override;
    void onDisable() override;
};

} // namespace eng
