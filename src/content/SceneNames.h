#pragma once
// The scenes of the build list, by index. The main menu must stand at index 1.

namespace content {

inline constexpr const char* kBuildList[] = {"0.Splash",       "1.MainMenu", "2.LevelSelection",
                                             "3.GunSelection", "4.Loading",  "5.Levels"};

} // namespace content
