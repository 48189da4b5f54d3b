// "1.MainMenu": the title, the play panel, the coins and the music switch over the drifting
// diorama, the settings pop-up, and the exit confirmation the back key opens.

#include "MenuDiorama.h"
#include "SceneServices.h"
#include "Scenes.h"
#include "ScreenWidgets.h"
#include "content/assets/Sounds.h"
#include "content/assets/Textures.h"
#include "content/screens/PopupClose.h"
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

using screens::ButtonStyle;
using screens::Place;

constexpr const char* kRateUrl = "https://example.com/longshot/rate";
constexpr const char* kMoreGamesUrl = "https://example.com/longshot/more-games";

constexpr int kQuitButton = 1;
constexpr int kCancelButton = 2;

constexpr eng::Vec2 kMenuButton{460.0f, 96.0f};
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

void buildPlayPanel(eng::GameObject& ui, MainMenu& menu, eng::GameObject& settings) {
    eng::GameObject& controller = menu.gameObject();
    eng::GameObject& panel =
        screens::addPanel(ui, "PlayPanel",
                          Place{{0.0f, 0.0f}, {120.0f, 360.0f}, {540.0f, 660.0f}, {0.0f, 0.0f}})
            .gameObject();
    auto row = [](float y, eng::Vec2 size = kMenuButton) {
        return Place{{0.5f, 0.0f}, {0.0f, y}, size, {0.5f, 0.0f}};
    };
    screens::addButton(panel, "PlayButton", "PLAY", row(40.0f, {460.0f, 132.0f}),
                       ButtonStyle::Primary, 64.0f)
        .addCall(controller, "Play");
    screens::addButton(panel, "RateButton", "RATE US", row(196.0f), ButtonStyle::Secondary,
                       controller, "RateUs");
    screens::addButton(panel, "MoreGamesButton", "MORE GAMES", row(308.0f), ButtonStyle::Secondary,
                       controller, "MoreGames");
    screens::addButton(panel, "SettingsButton", "SETTINGS", row(420.0f), ButtonStyle::Secondary,
                       settings, "Open");

    // The music switch: one button shows while the music plays, the other while it is off.
    eng::Button& on = screens::addButton(panel, "SoundEnableButton", "MUSIC: ON", row(532.0f),
                                         ButtonStyle::Quiet, controller, "Sound");
    eng::Button& off = screens::addButton(panel, "SoundDisableButton", "MUSIC: OFF", row(532.0f),
                                          ButtonStyle::Quiet, controller, "Sound");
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

// An on/off switch row: the button reads "OFF"; while the setting is on, an amber "ON" covers it.
template <class Toggle>
Toggle& buildSwitch(eng::GameObject& panel, const char* name, const char* caption, float y) {
    screens::addLabel(panel, std::string(name) + "Caption", caption,
                      Place{{0.0f, 0.0f}, {70.0f, y}, {560.0f, 88.0f}, {0.0f, 0.0f}},
                      {34.0f, true, eng::TextAlign::Left});
    const eng::Vec2 size{200.0f, 88.0f};
    eng::Button& button = screens::addButton(panel, std::string(name) + "Button", "OFF",
                                             Place{{1.0f, 0.0f}, {-70.0f, y}, size, {1.0f, 0.0f}},
                                             ButtonStyle::Secondary);
    eng::Image& on = screens::addCover(button, "OnMark", Palette::kAmber);
    screens::addLabel(on.gameObject(), "Caption", "ON", screens::centred(size),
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

// The settings pop-up: the look speed (touch, mouse and stick alike) behind the stored
// "Sensitivity" and the look switches. Built hidden; the menu's settings button opens it.
eng::GameObject& buildSettingsPanel(eng::Scene& scene) {
    eng::GameObject& root =
        screens::addCanvas(scene, "SettingsPanel", kSettingsSortOrder).gameObject();
    auto& popup = root.addComponent<PopupClose>();
    popup.clickSound = Sounds::get().buttonClick;
    screens::addBackdrop(root, "Backdrop", 0.6f);
    eng::GameObject& panel =
        screens::addPanel(root, "Dialog", screens::centred({900.0f, 860.0f})).gameObject();
    screens::addLabel(panel, "Title", "SETTINGS",
                      Place{{0.5f, 0.0f}, {0.0f, 50.0f}, {760.0f, 80.0f}, {0.5f, 0.0f}},
                      {60.0f, true});
    screens::addAccent(panel, "Accent",
                       Place{{0.5f, 0.0f}, {0.0f, 146.0f}, {160.0f, 6.0f}, {0.5f, 0.0f}});

    screens::addLabel(panel, "SensitivityCaption", sensitivity::kCaption,
                      Place{{0.5f, 0.0f}, {0.0f, 196.0f}, {760.0f, 50.0f}, {0.5f, 0.0f}},
                      {34.0f, true});
    eng::Slider& slider =
        screens::addSlider(panel, "SensitivitySlider",
                           Place{{0.5f, 0.0f}, {0.0f, 276.0f}, {640.0f, 40.0f}, {0.5f, 0.0f}});
    slider.gameObject().addComponent<sensitivity>()._sensitivity = &slider;
    screens::addLabel(panel, "SlowLabel", "SLOW",
                      Place{{0.5f, 0.0f}, {-320.0f, 334.0f}, {200.0f, 40.0f}, {0.0f, 0.0f}},
                      {28.0f, false, eng::TextAlign::Left, kSubtitle});
    screens::addLabel(panel, "FastLabel", "FAST",
                      Place{{0.5f, 0.0f}, {320.0f, 334.0f}, {200.0f, 40.0f}, {1.0f, 0.0f}},
                      {28.0f, false, eng::TextAlign::Right, kSubtitle});

    buildSwitches(panel);

    screens::addButton(panel, "SettingsCloseButton", "DONE",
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

    eng::GameObject& ui = screens::addCanvas(scene, "MenuCanvas").gameObject();
    buildTitle(ui);
    buildPlayPanel(ui, menu, buildSettingsPanel(scene));
    buildCoins(ui, menu);
    buildExitPanel(scene, menu);

    menu.fromBlack = &screens::addFromBlack(scene);
    menu.toBlack = &screens::addToBlack(scene, controller);
}

} // namespace content
