#pragma once
// The game's colours (sRGB). One palette everywhere keeps the diorama look together: warm
// ground and light, cool shade, enemies dark so they read against sand through the scope.

#include "platform/scene/Color.h"

struct Palette {
    // Ground, rock and buildings.
    static constexpr eng::Vec4 kSand = eng::colorFromHex(0xd8c39a);
    static constexpr eng::Vec4 kDryGrass = eng::colorFromHex(0xa7a35a);
    static constexpr eng::Vec4 kOlive = eng::colorFromHex(0x6b7a3a);
    static constexpr eng::Vec4 kRock = eng::colorFromHex(0x8d8275);
    static constexpr eng::Vec4 kConcrete = eng::colorFromHex(0xb9b4aa);
    static constexpr eng::Vec4 kRoofRed = eng::colorFromHex(0x9c4a36);
    static constexpr eng::Vec4 kTimber = eng::colorFromHex(0x7a5a3a);

    // Sky and fog.
    static constexpr eng::Vec4 kSkyTop = eng::colorFromHex(0x8fb8e0);
    static constexpr eng::Vec4 kHorizon = eng::colorFromHex(0xf1d6a8);
    static constexpr eng::Vec4 kDuskHorizon = eng::colorFromHex(0xc9785a);

    // Enemies and their machines.
    static constexpr eng::Vec4 kEnemyOlive = eng::colorFromHex(0x3f4a2c);
    static constexpr eng::Vec4 kEnemyBand = eng::colorFromHex(0xa8402f);
    static constexpr eng::Vec4 kOliveDrab = eng::colorFromHex(0x5a6236);

    // Screens.
    static constexpr eng::Vec4 kSlate = eng::colorFromHex(0x1b2026);
    /// The panels' slate at their usual opacity.
    static constexpr eng::Vec4 kPanel = eng::colorFromHex(0x1b2026, 0.85f);
    static constexpr eng::Vec4 kAmber = eng::colorFromHex(0xf2a531);
    static constexpr eng::Vec4 kText = eng::kColorWhite;

    // Details the art direction leaves open, chosen to sit with the rest.
    static constexpr eng::Vec4 kSkin = eng::colorFromHex(0xb98b68);
    static constexpr eng::Vec4 kDarkMetal = eng::colorFromHex(0x2b2d2f);
    static constexpr eng::Vec4 kGunMetal = eng::colorFromHex(0x45484b);
    static constexpr eng::Vec4 kRubber = eng::colorFromHex(0x1e1f1d);
    static constexpr eng::Vec4 kGlass = eng::colorFromHex(0x3d5566);
    static constexpr eng::Vec4 kDarkWood = eng::colorFromHex(0x553d28);
    static constexpr eng::Vec4 kFoliage = eng::colorFromHex(0x56642f);
    static constexpr eng::Vec4 kWindow = eng::colorFromHex(0x2a2622);
    static constexpr eng::Vec4 kCanvas = eng::colorFromHex(0x9b9466);
    static constexpr eng::Vec4 kMuzzleFlash = eng::colorFromHex(0xffd27a);
    static constexpr eng::Vec4 kRust = eng::colorFromHex(0x7d4a2e);
};
