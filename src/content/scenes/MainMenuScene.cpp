// "1.MainMenu": the title, the play panel, the coins and the music switch over the drifting
// diorama, the settings pop-up, and the exit confirmation the back key opens.

#include "MenuDiorama.h"
#include "PopupClose.h"
#include "SceneServices.h"
#include "Scenes.h"
#include "ScreenKit.h"
#include "content/assets/Sounds.h"
#include "content/assets/Textures.h"
#include "levelplay/Helper.h"
#include "menus/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "weapon/InvertYToggle.h"
#include "weapon/SettingToggle.h"
#include "weapon/sensitivity.h"

namespace content {
namespace {

using screen::ButtonStyle;
using screen::Place;

constexpr const char* kRateUrl = "https://example.com/longshot/rate";
constexpr const char* kMoreGamesUrl = "https://example.com/longshot/more-games";

constexpr int kQuitButton = 1;
constexpr int kCancelButton = 2;

constexpr eng::Vec2 kMenuButton{460.0f, 96.0f};
// Under the exit confirmation: the back key's question still comes on top of the settings,
// and leaving it returns to them.
constexpr int kSettingsSortOrder = screen::kPopupSortOrder - 1;
constexpr eng::Vec4 kSubtitle = eng::colorFromHex(0xffffff, 0.75f);

void buildTitle(eng::GameObject& ui) {
    screen::addLabel(ui, "Title", "LONGSHOT",
                     Place{{0.0f, 0.0f}, {120.0f, 80.0f}, {900.0f, 150.0f}, {0.0f, 0.0f}},
                     {132.0f, true, eng::TextAlign::Left, Palette::kText, true});
    screen::addAccent(ui, "TitleAccent",
                      Place{{0.0f, 0.0f}, {124.0f, 236.0f}, {220.0f, 8.0f}, {0.0f, 0.0f}});
    screen::addLabel(ui, "Subtitle", "One shot. One chance.",
                     Place{{0.0f, 0.0f}, {124.0f, 256.0f}, {900.0f, 56.0f}, {0.0f, 0.0f}},
                     {40.0f, false, eng::TextAlign::Left, kSubtitle});
}

void buildPlayPanel(eng::GameObject& ui, MainMenu& menu, eng::GameObject& settings) {
    eng::GameObject& controller = menu.gameObject();
    eng::GameObject& panel =
        screen::addPanel(ui, "PlayPanel",
                         Place{{0.0f, 0.0f}, {120.0f, 360.0f}, {540.0f, 660.0f}, {0.0f, 0.0f}})
            .gameObject();
    auto row = [](float y, eng::Vec2 size = kMenuButton) {
        return Place{{0.5f, 0.0f}, {0.0f, y}, size, {0.5f, 0.0f}};
    };
    screen::addButton(panel, "PlayButton", "PLAY", row(40.0f, {460.0f, 132.0f}),
                      ButtonStyle::Primary, 64.0f)
        .addCall(controller, "Play");
    screen::addButton(panel, "RateButton", "RATE US", row(196.0f), ButtonStyle::Secondary,
                      controller, "RateUs");
    screen::addButton(panel, "MoreGamesButton", "MORE GAMES", row(308.0f), ButtonStyle::Secondary,
                      controller, "MoreGames");
    screen::addButton(panel, "SettingsButton", "SETTINGS", row(420.0f), ButtonStyle::Secondary,
                      settings, "Open");

    // The music switch: one button shows while the music plays, the other while it is off.
    eng::Button& on = screen::addButton(panel, "SoundEnableButton", "MUSIC: ON", row(532.0f),
                                        ButtonStyle::Quiet, controller, "Sound");
    eng::Button& off = screen::addButton(panel, "SoundDisableButton", "MUSIC: OFF", row(532.0f),
                                         ButtonStyle::Quiet, controller, "Sound");
    off.gameObject().setActive(false);
    menu.soundEnableBtn = &on.gameObject();
    menu.soundDisableBtn = &off.gameObject();
}

void buildCoins(eng::GameObject& ui, MainMenu& menu) {
    eng::GameObject& panel =
        screen::addPanel(ui, "CoinPanel",
                         Place{{1.0f, 0.0f}, {-80.0f, 80.0f}, {360.0f, 104.0f}, {1.0f, 0.0f}})
            .gameObject();
    screen::addImage(panel, "CoinIcon",
                     Place{{0.0f, 0.5f}, {28.0f, 0.0f}, {64.0f, 64.0f}, {0.0f, 0.5f}},
                     Textures::get().coinIcon);
    menu.coinTxt = &screen::addLabel(
        panel, "CoinText", "0", Place{{1.0f, 0.5f}, {-32.0f, 0.0f}, {220.0f, 80.0f}, {1.0f, 0.5f}},
        {60.0f, true, eng::TextAlign::Right});
}

void buildExitPanel(eng::Scene& scene, MainMenu& menu) {
    eng::GameObject& controller = menu.gameObject();
    eng::GameObject& root =
        screen::addCanvas(scene, "ExitPanel", screen::kPopupSortOrder).gameObject();
    screen::addBackdrop(root, "Backdrop", 0.6f);
    eng::GameObject& panel =
        screen::addPanel(root, "Dialog", screen::centred({860.0f, 440.0f})).gameObject();
    screen::addLabel(panel, "Question", "Leave the game?",
                     Place{{0.5f, 0.0f}, {0.0f, 60.0f}, {760.0f, 80.0f}, {0.5f, 0.0f}},
                     {60.0f, true});
    screen::addAccent(panel, "Accent",
                      Place{{0.5f, 0.0f}, {0.0f, 156.0f}, {160.0f, 6.0f}, {0.5f, 0.0f}});
    screen::addLabel(panel, "Note", "Your coins and levels are kept.",
                     Place{{0.5f, 0.0f}, {0.0f, 186.0f}, {760.0f, 56.0f}, {0.5f, 0.0f}},
                     {38.0f, false, eng::TextAlign::Center, kSubtitle});
    const eng::Vec2 size{340.0f, 104.0f};
    screen::addButton(panel, "ExitQuitButton", "QUIT",
                      Place{{0.5f, 1.0f}, {-190.0f, -50.0f}, size, {0.5f, 1.0f}},
                      ButtonStyle::Secondary, controller, "Exit", kQuitButton);
    screen::addButton(panel, "ExitCancelButton", "STAY",
                      Place{{0.5f, 1.0f}, {190.0f, -50.0f}, size, {0.5f, 1.0f}},
                      ButtonStyle::Primary, controller, "Exit", kCancelButton);
    root.setActive(false);
    menu.exitPanel = &root;
}

// An on/off switch row: the button reads "OFF"; while the setting is on, an amber "ON" covers it.
template <class Toggle>
Toggle& buildSwitch(eng::GameObject& panel, const char* name, const char* caption, float y) {
    screen::addLabel(panel, std::string(name) + "Caption", caption,
                     Place{{0.0f, 0.0f}, {70.0f, y}, {560.0f, 88.0f}, {0.0f, 0.0f}},
                     {34.0f, true, eng::TextAlign::Left});
    const eng::Vec2 size{200.0f, 88.0f};
    eng::Button& button = screen::addButton(panel, std::string(name) + "Button", "OFF",
                                            Place{{1.0f, 0.0f}, {-70.0f, y}, size, {1.0f, 0.0f}},
                                            ButtonStyle::Secondary);
    eng::Image& on = screen::addCover(button, "OnMark", Palette::kAmber);
    screen::addLabel(on.gameObject(), "Caption", "ON", screen::centred(size),
                     {40.0f, true, eng::TextAlign::Center, Palette::kSlate});
    auto& toggle = button.gameObject().addComponent<Toggle>();
    toggle.OnMark = &on.gameObject();
    button.addCall(button.gameObject(), "Toggle");
    return toggle;
}

void buildSwitches(eng::GameObject& panel) {
    buildSwitch<InvertYToggle>(panel, "InvertY", "INVERT LOOK UP / DOWN", 424.0f);
    auto& zoom = buildSwitch<SettingToggle>(panel, "ZoomLook", "SLOWER LOOK AT HIGH ZOOM", 532.0f);
    zoom.Key = Helper::SettingKeys::ZoomScaledLook;
    zoom.DefaultOn = true;
}

// The settings pop-up: the mouse sensitivity behind the stored "Sensitivity" and the invert-Y
// switch. Built hidden; the menu's settings button opens it.
eng::GameObject& buildSettingsPanel(eng::Scene& scene) {
    eng::GameObject& root =
        screen::addCanvas(scene, "SettingsPanel", kSettingsSortOrder).gameObject();
    auto& popup = root.addComponent<PopupClose>();
    popup.clickSound = Sounds::get().buttonClick;
    screen::addBackdrop(root, "Backdrop", 0.6f);
    eng::GameObject& panel =
        screen::addPanel(root, "Dialog", screen::centred({900.0f, 860.0f})).gameObject();
    screen::addLabel(panel, "Title", "SETTINGS",
                     Place{{0.5f, 0.0f}, {0.0f, 50.0f}, {760.0f, 80.0f}, {0.5f, 0.0f}},
                     {60.0f, true});
    screen::addAccent(panel, "Accent",
                      Place{{0.5f, 0.0f}, {0.0f, 146.0f}, {160.0f, 6.0f}, {0.5f, 0.0f}});

    screen::addLabel(panel, "SensitivityCaption", "MOUSE SENSITIVITY",
                     Place{{0.5f, 0.0f}, {0.0f, 196.0f}, {760.0f, 50.0f}, {0.5f, 0.0f}},
                     {34.0f, true});
    eng::Slider& slider =
        screen::addSlider(panel, "SensitivitySlider",
                          Place{{0.5f, 0.0f}, {0.0f, 276.0f}, {640.0f, 40.0f}, {0.5f, 0.0f}});
    slider.gameObject().addComponent<sensitivity>()._sensitivity = &slider;
    screen::addLabel(panel, "SlowLabel", "SLOW",
                     Place{{0.5f, 0.0f}, {-320.0f, 334.0f}, {200.0f, 40.0f}, {0.0f, 0.0f}},
                     {28.0f, false, eng::TextAlign::Left, kSubtitle});
    screen::addLabel(panel, "FastLabel", "FAST",
                     Place{{0.5f, 0.0f}, {320.0f, 334.0f}, {200.0f, 40.0f}, {1.0f, 0.0f}},
                     {28.0f, false, eng::TextAlign::Right, kSubtitle});

    buildSwitches(panel);

    screen::addButton(panel, "SettingsCloseButton", "DONE",
                      Place{{0.5f, 1.0f}, {0.0f, -50.0f}, {340.0f, 104.0f}, {0.5f, 1.0f}},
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

    eng::GameObject& ui = screen::addCanvas(scene, "MenuCanvas").gameObject();
    buildTitle(ui);
    buildPlayPanel(ui, menu, buildSettingsPanel(scene));
    buildCoins(ui, menu);
    buildExitPanel(scene, menu);

    menu.fromBlack = &screen::addFromBlack(scene);
    menu.toBlack = &screen::addToBlack(scene, controller);
}

} // namespace content
