#pragma once
// The invert-Y switch of a settings screen: a button calls Toggle, the stored "InvertY" flips
// between 0 and 1, and the aim controller picks it up on its next frame.

#include "SettingToggle.h"

class InvertYToggle : public SettingToggle {
    ENG_COMPONENT(InvertYToggle, SettingToggle)
  public:
    InvertYToggle();
};
