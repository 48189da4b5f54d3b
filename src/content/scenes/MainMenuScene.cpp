// "1.MainMenu": the title, the play panel, the coins and the music switch over the drifting
// diorama, the settings pop-up, and the exit confirmation the back key opens.

#include "MenuDiorama.h"
#include "SceneServices.h"
#include "Scenes.h"
#include "ScreenWidgets.h"
#include "content/assets/Sounds.h"
#include "content/assets/Textures.h"
#include "levelplay/Helper.h"
#include "menus/MainMenu.h"
#include "menus/PopupClose.h"
#include "menus/SettingChoice.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "weapon/InvertYToggle.h"
#include "weapon/SettingSlider.h"
#include "weapon/SettingToggle.h"
#include "weapon/sensitivity.h"

namespace content {
namespace {

using screens::ButtonStyle;
using screens::Place;

constexpr const char* kRateUrl = "https://example.com/longshot/rate";
constexpr const char* kMoreGamesUrl = "https://example.com/longshot/more-games";

// Both answers of the exit dialog call the same "Exit" method, and this argument is all that tells
// them apart.
constexpr int kQuitButton = 1;
constexpr int kCancelButton = 2;

constexpr eng::Vec2 kMenuButton{460.0f, 96.0f};
constexpr float kMenuGap = 16.0f;        // between two buttons of a row
constexpr float kHalfButtonFont = 32.0f; // a half-width button's caption
// The GRAPHICS setting's choices, by stored value.
constexpr const char* kGraphicsChoices[] = {"BATTERY SAVER", "BALANCED", "SHARP"};
// Under the exit confirmation: the back key's question still comes on top of the settings,
// and leaving it returns to them.
constexpr int kSettingsSortOrder = screens::kPopupSortOrder - 1;
constexpr eng::Vec4 kSubtitle = eng::colorFromHex(0xffffff, 0.75f);

void buildTitle(eng::GameObject& ui) {
    screens::addLabel(ui, "Title", "LONGSHOT",
                      Place{{0.0f, 0.0f}, {120.0f, 80.0f}, {900.0f, 150.0f}, {0.0f, 0.0f}},
                      {132.0f, true, eng::TextAlign::Left, Palette::kText, true});
    screens::addAccent(ui, "TitleAccent",
                       Place{{0.0f, 0.0f}, {124.0f, 236.0f}, {220.0f, 8.0f}, {0.0f, 0.0f}});
    screens::addLabel(ui, "Subtitle", "One shot. One chance.",
                      Place{{0.0f, 0.0f}, {124.0f, 256.0f}, {900.0f, 56.0f}, {0.0f, 0.0f}},
                      {40.0f, false, eng::TextAlign::Left, kSubtitle});
}

// Play on its own row, the other four two by two: each row a thumb's height apart even on a
// small phone.
void buildPlayPanel(eng::GameObject& ui, MainMenu& menu, eng::GameObject& settings) {
    eng::GameObject& controller = menu.gameObject();
    eng::GameObject& panel =
        screens::addPanel(ui, "PlayPanel",
                          Place{{0.0f, 0.0f}, {120.0f, 360.0f}, {540.0f, 560.0f}, {0.0f, 0.0f}})
            .gameObject();
    const float half = (kMenuButton.x - kMenuGap) * 0.5f;
    auto cell = [half](float y, int column) {
        const float x = (half + kMenuGap) * (static_cast<float>(column) - 0.5f);
        return Place{{0.5f, 0.0f}, {x, y}, {half, kMenuButton.y}, {0.5f, 0.0f}};
    };
    auto small = [](eng::Button& b) -> eng::Button& {
        if (eng::GameObject* caption = b.gameObject().child("Caption"))
            caption->getComponent<eng::Label>()->fontSize = kHalfButtonFont;
        return b;
    };
    screens::addButton(panel, "PlayButton", "PLAY",
                       Place{{0.5f, 0.0f}, {0.0f, 40.0f}, {kMenuButton.x, 132.0f}, {0.5f, 0.0f}},
                       ButtonStyle::Primary, 64.0f)
        .addCall(controller, "Play");
    small(screens::addButton(panel, "RateButton", "RATE US", cell(226.0f, 0),
                             ButtonStyle::Secondary, controller, "RateUs"));
    small(screens::addButton(panel, "MoreGamesButton", "MORE GAMES", cell(226.0f, 1),
                             ButtonStyle::Secondary, controller, "MoreGames"));
    small(screens::addButton(panel, "SettingsButton", "SETTINGS", cell(392.0f, 0),
                             ButtonStyle::Secondary, settings, "Open"));

    // The music switch: one button shows while the music plays, the other while it is off.
    eng::Button& on =
        small(screens::addButton(panel, "SoundEnableButton", "MUSIC: ON", cell(392.0f, 1),
                                 ButtonStyle::Quiet, controller, "Sound"));
    eng::Button& off =
        small(screens::addButton(panel, "SoundDisableButton", "MUSIC: OFF", cell(392.0f, 1),
                                 ButtonStyle::Quiet, controller, "Sound"));
    off.gameObject().setActive(false);
    menu.soundEnableBtn = &on.gameObject();
    menu.soundDisableBtn = &off.gameObject();
}

void buildCoins(eng::GameObject& ui, MainMenu& menu) {
    eng::GameObject& panel =
        screens::addPanel(ui, "CoinPanel",
                          Place{{1.0f, 0.0f}, {-80.0f, 80.0f}, {360.0f, 104.0f}, {1.0f, 0.0f}})
            .gameObject();
    screens::addImage(panel, "CoinIcon",
                      Place{{0.0f, 0.5f}, {28.0f, 0.0f}, {64.0f, 64.0f}, {0.0f, 0.5f}},
                      Textures::get().coinIcon);
    menu.coinTxt = &screens::addLabel(
        panel, "CoinText", "0", Place{{1.0f, 0.5f}, {-32.0f, 0.0f}, {220.0f, 80.0f}, {1.0f, 0.5f}},
        {60.0f, true, eng::TextAlign::Right});
}

void buildExitPanel(eng::Scene& scene, MainMenu& menu) {
    eng::GameObject& controller = menu.gameObject();
    eng::GameObject& root =
        screens::addCanvas(scene, "ExitPanel", screens::kPopupSortOrder).gameObject();
    screens::addBackdrop(root, "Backdrop", 0.6f);
    eng::GameObject& panel =
        screens::addPanel(root, "Dialog", screens::centred({860.0f, 440.0f})).gameObject();
    screens::addLabel(panel, "Question", "Leave the game?",
                      Place{{0.5f, 0.0f}, {0.0f, 60.0f}, {760.0f, 80.0f}, {0.5f, 0.0f}},
                      {60.0f, true});
    screens::addAccent(panel, "Accent",
                       Place{{0.5f, 0.0f}, {0.0f, 156.0f}, {160.0f, 6.0f}, {0.5f, 0.0f}});
    screens::addLabel(panel, "Note", "Your coins and levels are kept.",
                      Place{{0.5f, 0.0f}, {0.0f, 186.0f}, {760.0f, 56.0f}, {0.5f, 0.0f}},
                      {38.0f, false, eng::TextAlign::Center, kSubtitle});
    const eng::Vec2 size{340.0f, 104.0f};
    screens::addButton(panel, "ExitQuitButton", "QUIT",
                       Place{{0.5f, 1.0f}, {-190.0f, -50.0f}, size, {0.5f, 1.0f}},
                       ButtonStyle::Secondary, controller, "Exit", kQuitButton);
    screens::addButton(panel, "ExitCancelButton", "STAY",
                       Place{{0.5f, 1.0f}, {190.0f, -50.0f}, size, {0.5f, 1.0f}},
                       ButtonStyle::Primary, controller, "Exit", kCancelButton);
    root.setActive(false);
    menu.exitPanel = &root;
}

constexpr float kSettingsColumn = 560.0f;   // width of a column of the settings
constexpr float kSettingsColumnAt = 325.0f; // a column's centre from the dialog's
constexpr float kSettingsLastRow = 764.0f;  // the graphics choice and the way out

// An on/off switch row of a column: the button reads "OFF"; while the setting is on, an amber
// "ON" covers it.
template <class Toggle>
Toggle& buildSwitch(eng::GameObject& column, const char* name, const char* caption, float y) {
    screens::addLabel(
        column, std::string(name) + "Caption", caption,
        Place{{0.0f, 0.0f}, {0.0f, y}, {kSettingsColumn - 210.0f, 88.0f}, {0.0f, 0.0f}},
        {30.0f, true, eng::TextAlign::Left});
    const eng::Vec2 size{180.0f, 88.0f};
    eng::Button& button = screens::addButton(column, std::string(name) + "Button", "OFF",
                                             Place{{1.0f, 0.0f}, {0.0f, y}, size, {1.0f, 0.0f}},
                                             ButtonStyle::Secondary);
    eng::Image& on = screens::addCover(button, "OnMark", Palette::kAmber);
    screens::addLabel(on.gameObject(), "Caption", "ON", screens::centred(size),
                      {40.0f, true, eng::TextAlign::Center, Palette::kSlate});
    auto& toggle = button.gameObject().addComponent<Toggle>();
    toggle.OnMark = &on.gameObject();
    button.addCall(button.gameObject(), "Toggle");
    return toggle;
}

SettingToggle& buildSettingSwitch(eng::GameObject& column, const char* name, const char* caption,
                                  float y, const char* key, bool defaultOn) {
    auto& toggle = buildSwitch<SettingToggle>(column, name, caption, y);
    toggle.Key = key;
    toggle.DefaultOn = defaultOn;
    return toggle;
}

// A column of the settings: its slider with a caption and its ends named, then its switches.
eng::GameObject& settingsColumn(eng::GameObject& panel, const char* name, float side) {
    eng::GameObject& column = panel.createChild(name);
    column.addComponent<eng::Widget>().place({0.5f, 0.0f}, {side * kSettingsColumnAt, 0.0f},
                                             {kSettingsColumn, 900.0f}, {0.5f, 0.0f});
    return column;
}

eng::Slider& settingsSlider(eng::GameObject& column, const char* name, const char* caption,
                            const char* low, const char* high) {
    screens::addLabel(column, std::string(name) + "Caption", caption,
                      Place{{0.5f, 0.0f}, {0.0f, 190.0f}, {kSettingsColumn, 50.0f}, {0.5f, 0.0f}},
                      {32.0f, true});
    eng::Slider& slider = screens::addSlider(
        column, name,
        Place{{0.5f, 0.0f}, {0.0f, 270.0f}, {kSettingsColumn - 60.0f, 40.0f}, {0.5f, 0.0f}});
    const float end = (kSettingsColumn - 60.0f) * 0.5f;
    screens::addLabel(column, std::string(name) + "Low", low,
                      Place{{0.5f, 0.0f}, {-end, 326.0f}, {200.0f, 40.0f}, {0.0f, 0.0f}},
                      {26.0f, false, eng::TextAlign::Left, kSubtitle});
    screens::addLabel(column, std::string(name) + "High", high,
                      Place{{0.5f, 0.0f}, {end, 326.0f}, {200.0f, 40.0f}, {1.0f, 0.0f}},
                      {26.0f, false, eng::TextAlign::Right, kSubtitle});
    return slider;
}

// The settings pop-up in two columns, each row a thumb's height from the next: the look (its
// speed behind the stored "Sensitivity", for touch, mouse and stick alike, its switches and
// the picture), and the phone (the effects' loudness, vibration and the hand the touch
// controls are laid out for). Built hidden; the menu's settings button opens it.
// The picture in the browser: each press steps to the next choice.
void buildGraphicsChoice(eng::GameObject& column, float y) {
    screens::addLabel(column, "GraphicsCaption", "GRAPHICS",
                      Place{{0.0f, 0.0f}, {0.0f, y}, {170.0f, 88.0f}, {0.0f, 0.0f}},
                      {30.0f, true, eng::TextAlign::Left});
    eng::Button& button = screens::addButton(
        column, "GraphicsButton", kGraphicsChoices[1],
        Place{{1.0f, 0.0f}, {0.0f, y}, {370.0f, 88.0f}, {1.0f, 0.0f}}, ButtonStyle::Secondary);
    auto& choice = button.gameObject().addComponent<menus::SettingChoice>();
    choice.Key = Helper::SettingKeys::Graphics;
    choice.Choices.assign(std::begin(kGraphicsChoices), std::end(kGraphicsChoices));
    choice.Default = 1;
    if (eng::GameObject* caption = button.gameObject().child("Caption"))
        choice.Caption = caption->getComponent<eng::Label>();
    button.addCall(button.gameObject(), "Next");
}

// The settings pop-up: the mouse sensitivity behind the stored "Sensitivity" and the invert-Y
// switch. Built hidden; the menu's settings button opens it.
eng::GameObject& buildSettingsPanel(eng::Scene& scene) {
    eng::GameObject& root =
        screens::addCanvas(scene, "SettingsPanel", kSettingsSortOrder).gameObject();
    auto& popup = root.addComponent<menus::PopupClose>();
    popup.clickSound = Sounds::get().buttonClick;
    screens::addBackdrop(root, "Backdrop", 0.6f);
    eng::GameObject& panel =
        screens::addPanel(root, "Dialog", screens::centred({1300.0f, 900.0f})).gameObject();
    screens::addLabel(panel, "Title", "SETTINGS",
                      Place{{0.5f, 0.0f}, {0.0f, 44.0f}, {760.0f, 80.0f}, {0.5f, 0.0f}},
                      {60.0f, true});
    screens::addAccent(panel, "Accent",
                       Place{{0.5f, 0.0f}, {0.0f, 140.0f}, {160.0f, 6.0f}, {0.5f, 0.0f}});

    eng::GameObject& look = settingsColumn(panel, "LookColumn", -1.0f);
    eng::Slider& speed =
        settingsSlider(look, "SensitivitySlider", sensitivity::kCaption, "SLOW", "FAST");
    speed.gameObject().addComponent<sensitivity>()._sensitivity = &speed;
    buildSwitch<InvertYToggle>(look, "InvertY", "INVERT LOOK\nUP / DOWN", 424.0f);
    buildSettingSwitch(look, "ZoomLook", "SLOWER LOOK\nAT HIGH ZOOM", 594.0f,
                       Helper::SettingKeys::ZoomScaledLook, true);

    eng::GameObject& phone = settingsColumn(panel, "PhoneColumn", 1.0f);
    eng::Slider& effects =
        settingsSlider(phone, "EffectsVolumeSlider", "EFFECTS VOLUME", "OFF", "FULL");
    auto& stored = effects.gameObject().addComponent<SettingSlider>();
    stored.Key = Helper::SettingKeys::EffectsVolume;
    stored.Default = 1.0f;
    stored.slider = &effects;
    buildSettingSwitch(phone, "Vibration", "VIBRATION", 424.0f, Helper::SettingKeys::Vibration,
                       true);
    buildSettingSwitch(phone, "LeftHanded", "LEFT-HANDED\nCONTROLS", 594.0f,
                       Helper::SettingKeys::LeftHanded, false);

    // The last row: the picture, and the way out under the thumb that holds the phone.
    buildGraphicsChoice(look, kSettingsLastRow);
    screens::addButton(
        phone, "SettingsCloseButton", "DONE",
        Place{{0.5f, 0.0f}, {0.0f, kSettingsLastRow - 8.0f}, {340.0f, 104.0f}, {0.5f, 0.0f}},
        ButtonStyle::Primary, root, "Close");
    root.setActive(false);
    return root;
}

} // namespace

void buildMainMenuScene(eng::Scene& scene) {
    addAudioService(scene);
    addAdFacade(scene);
    addDioramaTraffic(buildDiorama(scene));

    eng::GameObject& controller = scene.createObject("MainMenu");
    auto& menu = controller.addComponent<MainMenu>();
    menu.rateUsUrl = kRateUrl;
    menu.moreGamesUrl = kMoreGamesUrl;
    menu.buttonClickSound = Sounds::get().buttonClick;

    eng::GameObject& ui = screens::addCanvas(scene, "MenuCanvas").gameObject();
    buildTitle(ui);
    buildPlayPanel(ui, menu, buildSettingsPanel(scene));
    buildCoins(ui, menu);
    buildExitPanel(scene, menu);

    menu.fromBlack = &screens::addFromBlack(scene);
    menu.toBlack = &screens::addToBlack(scene, controller);
}

} // namespace content
