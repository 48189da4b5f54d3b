#pragma once
// Animator parameter names that panels and overlays of level play share with their content.

/// The trigger that plays a panel's or overlay's hiding animation.
inline constexpr const char* kHideTrigger = "hide";
