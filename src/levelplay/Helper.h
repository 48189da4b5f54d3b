#pragma once
// The preference keys and scene names that every screen shares. These strings are part of the
// stored progress format: never change a value.

#include <string>
#include <string_view>

struct Helper {
    struct PrefKeys {
        static constexpr const char* Cash = "cash";
        static constexpr const char* Sound = "sound";
        static constexpr const char* Level = "level";
        static constexpr const char* LevelPlayedFirstTime = "levelPlayed";
        static constexpr const char* SelectedGun = "gun";
    };
    /// The player's settings, stored beside the progress.
    struct SettingKeys {
        /// Int: 1 inverts the vertical look input; 0 (or no value) leaves it as it comes.
        static constexpr const char* InvertY = "InvertY";
        /// Int: 0 turns off the zoom-scaled look of the scope; 1 (or no value) keeps it on.
        static constexpr const char* ZoomScaledLook = "ZoomScaledLook";
        /// Int: 0 turns off the phone's vibration on shots, hits and kills; 1 (or no value)
        /// keeps it on.
        static constexpr const char* Vibration = "Vibration";
        /// Float, 0 to 1: the loudness of everything but the music; no value reads 1.
        static constexpr const char* EffectsVolume = "EffectsVolume";
        /// Int: 1 mirrors the touch controls for the left hand; 0 (or no value) leaves them.
        static constexpr const char* LeftHanded = "LeftHanded";
        /// Int: the browser's picture, 0 battery saver (30 frames a second, fewer pixels),
        /// 1 (or no value) balanced (the scene's pixels follow the frame times), 2 sharp.
        static constexpr const char* Graphics = "Graphics";
    };
    struct Scenes {
        static constexpr const char* Splash = "0.Splash";
        static constexpr const char* MainMenu = "1.MainMenu";
        static constexpr const char* LevelSelection = "2.LevelSelection";
        static constexpr const char* GunSelection = "3.GunSelection";
        static constexpr const char* Loading = "4.Loading";
        static constexpr const char* Levels = "5.Levels";
        /// The splash screen's target until its scene sets one.
        static constexpr const char* MainMenuScene = "MainMenuScene";
        /// A live menu scene; no screen loads it.
        static constexpr const char* MenuLiveScene = "MenuLiveScene";
        /// The build's scene list, by index. The main menu must stand at index 1.
        static constexpr const char* BuildList[] = {Splash,       MainMenu, LevelSelection,
                                                    GunSelection, Loading,  Levels};
        static constexpr int MainMenuIndex = 1;

        /// True in a harmless menu scene, where enemy fire hurts no one: the main menu (by its
        /// build index, where the diorama's enemies stand) and any scene named MenuLiveScene.
        static constexpr bool harmless(std::string_view name, int buildIndex) {
            return buildIndex == MainMenuIndex || name == MenuLiveScene;
        }
    };
};

/// A key of an indexed family: the base with the decimal index appended ("level" + 3 gives
/// "level3", "levelPlayed" + -1 gives "levelPlayed-1").
inline std::string indexedKey(std::string_view base, int index) {
    return std::string(base) + std::to_string(index);
}

static_assert(std::string_view(Helper::Scenes::BuildList[Helper::Scenes::MainMenuIndex]) ==
              Helper::Scenes::MainMenu);
