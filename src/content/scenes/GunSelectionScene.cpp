// "3.GunSelection": the gun shop. The gun on show turns slowly on a turntable in a dark
// studio; arrows page through the five rifles, the panel under it names the gun, shows its
// lock and price, and buys or selects it; a message tells a player short of coins how to earn
// them.

#include "GunSelectionScene.h"

#include "PlayerRig.h"
#include "RifleTable.h"
#include "SceneServices.h"
#include "ScreenWidgets.h"
#include "content/assets/RifleModels.h"
#include "content/assets/Sounds.h"
#include "content/assets/Textures.h"
#include "enemies/FanRotation.h"
#include "menus/PopupClose.h"
#include "menus/ShopReadout.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Environment.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "weapon/GunSelection.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {
namespace {

using screens::ButtonStyle;
using screens::Place;

constexpr const char* kStatsGap = "  \u2022  ";

// One line of what sets a rifle apart: its action, its clip and the scope's deepest
// magnification over the unscoped view.
std::string statsOf(const RifleStats& def) {
    std::string stats = std::string(def.semiAuto ? "Semi-automatic" : "Bolt action") + kStatsGap +
                        std::to_string(def.clipSize) + " rounds";
    if (def.zoomLevels.empty()) return stats;
    const float deepest = *std::min_element(def.zoomLevels.begin(), def.zoomLevels.end());
    const float power =
        std::tan(glm::radians(kViewFieldOfView * 0.5f)) / std::tan(glm::radians(deepest * 0.5f));
    return stats + kStatsGap + "scope " + std::to_string(std::lround(power)) + "\u00d7";
}

// Degrees per second of the turntable: one turn in about 20 seconds.
constexpr float kTurnSpeed = 18.0f;
// Height of the rifles' middle over the floor, and the turn that shows their right side.
constexpr float kRifleHeight = 0.4f;
constexpr float kPlinthWidth = 1.1f;
constexpr float kSideOn = -90.0f;
// The camera's distance from the axis: the rifle fills a little under half the width.
constexpr float kCameraDistance = 3.0f;

// The studio: a dark slate backdrop whose fog swallows the floor's edge.
constexpr eng::Vec4 kStudioTop = eng::colorFromHex(0x0e1116);
constexpr eng::Vec4 kStudioHorizon = eng::colorFromHex(0x262d35);
constexpr eng::Vec4 kFloor = eng::colorFromHex(0x1f252c);
constexpr eng::Vec4 kPlinth = eng::colorFromHex(0x2e3740);

constexpr eng::Vec4 kSoftText = eng::colorFromHex(0xffffff, 0.75f);
constexpr eng::Vec4 kLockTint = eng::colorFromHex(0xffffff, 0.9f);

constexpr const char* kMainCameraTag = "MainCamera";

eng::EnvironmentSettings studioLight() {
    eng::EnvironmentSettings s;
    s.sunDirection = {0.5f, -0.55f, 0.65f};
    s.sunIntensity = 1.25f;
    s.skyTopColor = kStudioTop;
    s.skyHorizonColor = kStudioHorizon;
    s.sunGlow = 0.0f;
    s.fogColor = kStudioHorizon;
    s.fogStart = 6.0f;
    s.fogEnd = 18.0f;
    return s;
}

void buildStudio(eng::Scene& scene) {
    eng::GameObject& root = scene.createObject("Studio");
    root.addComponent<eng::Environment>(studioLight());
    eng::GameObject& floor = root.createChild("Floor");
    floor.transform().setLocalScale({60.0f, 1.0f, 60.0f});
    floor.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Plane, kFloor);

    eng::GameObject& cam = root.createChild("Main Camera");
    cam.setTag(kMainCameraTag);
    cam.addComponent<eng::Camera>().fieldOfView = 30.0f;
    cam.addComponent<eng::AudioListener>();
    // A little above the rifle, looking down enough to show the turntable as a disc.
    cam.transform().setPosition({0.0f, kRifleHeight + 0.3f, -kCameraDistance});
    cam.transform().lookAt({0.0f, kRifleHeight - 0.22f, 0.0f});
}

// Lowest and highest points (world y) of every mesh drawn under `o`.
eng::Vec2 heightSpan(const eng::GameObject& o) {
    eng::Vec2 span{1e9f, -1e9f};
    for (const eng::MeshRenderer* r : o.getComponentsInChildren<eng::MeshRenderer>(true)) {
        const eng::Mesh& mesh = r->drawnMesh();
        const eng::Mat4 m = r->transform().localToWorld();
        for (int k = 0; k < 8; ++k) {
            const eng::Vec3 corner{k & 1 ? mesh.boundsMax().x : mesh.boundsMin().x,
                                   k & 2 ? mesh.boundsMax().y : mesh.boundsMin().y,
                                   k & 4 ? mesh.boundsMax().z : mesh.boundsMin().z};
            const float y = (m * eng::Vec4(corner, 1.0f)).y;
            span = {std::min(span.x, y), std::max(span.y, y)};
        }
    }
    return span;
}

// Rifle `index` standing centred over the turntable's axis, side-on to the camera at first.
eng::GameObject& buildShopRifle(eng::GameObject& table, int index, float plinthTop) {
    eng::GameObject& gun = table.createChild("Gun" + std::to_string(index));
    gun.transform().setLocalPosition({0.0f, kRifleHeight, 0.0f});
    gun.transform().setLocalEulerAngles({0.0f, kSideOn, 0.0f});
    eng::GameObject& model = gun.createChild("Model");
    const RifleBuild parts = models::rifle(model, index);
    // The model's origin is its trigger; the middle of its body goes on the axis.
    if (const auto* body = parts.body ? parts.body->getComponent<eng::MeshRenderer>() : nullptr) {
        const eng::Mesh& mesh = body->drawnMesh();
        const eng::Vec3 middle = parts.body->transform().localPosition() +
                                 parts.kick->transform().localPosition() +
                                 0.5f * (mesh.boundsMin() + mesh.boundsMax());
        model.transform().setLocalPosition(-middle);
    }
    // Seated: its lowest point rests on the plinth's top.
    gun.transform().setLocalPosition({0.0f, kRifleHeight - heightSpan(gun).x + plinthTop, 0.0f});
    return gun;
}

// The turntable with one model per gun, only the first one showing.
std::vector<eng::Handle<eng::GameObject>> buildTurntable(eng::Scene& scene) {
    eng::GameObject& table = scene.createObject("Turntable");
    table.addComponent<FanRotation>().Rotational_Speed = kTurnSpeed;
    // A slate disc on a thin amber rim, just over the floor.
    eng::GameObject& rim = table.createChild("PlinthRim");
    rim.transform().setLocalPosition({0.0f, 0.01f, 0.0f});
    rim.transform().setLocalScale({kPlinthWidth + 0.03f, 0.02f, kPlinthWidth + 0.03f});
    rim.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Cylinder, Palette::kAmber);
    eng::GameObject& plinth = table.createChild("Plinth");
    plinth.transform().setLocalPosition({0.0f, 0.045f, 0.0f});
    plinth.transform().setLocalScale({kPlinthWidth, 0.05f, kPlinthWidth});
    plinth.addComponent<eng::MeshRenderer>(eng::PrimitiveShape::Cylinder, kPlinth);

    std::vector<eng::Handle<eng::GameObject>> guns;
    for (std::size_t i = 0; i < rifleTable().size(); ++i) {
        eng::GameObject& gun = buildShopRifle(table, static_cast<int>(i), heightSpan(plinth).y);
        gun.setActive(i == 0);
        guns.emplace_back(&gun);
    }
    return guns;
}

eng::Label& buildCoins(eng::GameObject& ui) {
    eng::GameObject& panel =
        screens::addPanel(ui, "CoinPanel",
                          Place{{1.0f, 0.0f}, {-60.0f, 60.0f}, {360.0f, 104.0f}, {1.0f, 0.0f}})
            .gameObject();
    screens::addImage(panel, "CoinIcon",
                      Place{{0.0f, 0.5f}, {28.0f, 0.0f}, {64.0f, 64.0f}, {0.0f, 0.5f}},
                      Textures::get().coinIcon);
    return screens::addLabel(panel, "CoinText", "0",
                             Place{{1.0f, 0.5f}, {-32.0f, 0.0f}, {220.0f, 80.0f}, {1.0f, 0.5f}},
                             {60.0f, true, eng::TextAlign::Right});
}

void buildHeader(eng::GameObject& ui, eng::GameObject& controller) {
    screens::addButton(ui, "GunBackButton", "\u2190 BACK",
                       Place{{0.0f, 0.0f}, {60.0f, 60.0f}, {260.0f, 96.0f}, {0.0f, 0.0f}},
                       ButtonStyle::Quiet, controller, "Back");
    screens::addLabel(ui, "Title", "GUN SHOP",
                      Place{{0.5f, 0.0f}, {0.0f, 60.0f}, {1000.0f, 100.0f}, {0.5f, 0.0f}},
                      {80.0f, true, eng::TextAlign::Center, Palette::kText, true});
    screens::addAccent(ui, "TitleAccent",
                       Place{{0.5f, 0.0f}, {0.0f, 168.0f}, {200.0f, 8.0f}, {0.5f, 0.0f}});
}

// "3 / 5" under the title.
eng::Label& buildPageCount(eng::GameObject& ui) {
    return screens::addLabel(ui, "GunPage", "",
                             Place{{0.5f, 0.0f}, {0.0f, 190.0f}, {300.0f, 50.0f}, {0.5f, 0.0f}},
                             {36.0f, false, eng::TextAlign::Center, kSoftText});
}

// The arrows at the sides; at open the list starts at its first gun.
void buildPaging(eng::GameObject& ui, GunSelection& shop, menus::ShopReadout& readout) {
    eng::GameObject& controller = shop.gameObject();
    const eng::Vec2 size{150.0f, 150.0f};
    constexpr float kArrowSize = 84.0f;
    shop.previousBtn = &screens::addButton(ui, "GunPreviousButton", "\u2190",
                                           Place{{0.0f, 0.45f}, {120.0f, 0.0f}, size, {0.0f, 0.5f}},
                                           ButtonStyle::Secondary, kArrowSize);
    shop.previousBtn->addCall(controller, "Previous");
    shop.nextBtn = &screens::addButton(ui, "GunNextButton", "\u2192",
                                       Place{{1.0f, 0.45f}, {-120.0f, 0.0f}, size, {1.0f, 0.5f}},
                                       ButtonStyle::Secondary, kArrowSize);
    shop.nextBtn->addCall(controller, "Next");
    readout.pagers = {shop.previousBtn, shop.nextBtn};
    shop.previousBtn->interactable = false;
    shop.nextBtn->interactable = shop.guns.size() > 1;
}

// The card under the turntable: name and feel of the gun, its lock and price, and the button
// that selects or buys it.
void buildCard(eng::GameObject& ui, GunSelection& shop, menus::ShopReadout& readout) {
    eng::GameObject& card =
        screens::addPanel(ui, "GunCard",
                          Place{{0.5f, 1.0f}, {0.0f, -60.0f}, {1320.0f, 230.0f}, {0.5f, 1.0f}})
            .gameObject();
    readout.nameTxt = &screens::addLabel(
        card, "GunName", "", Place{{0.0f, 0.0f}, {56.0f, 34.0f}, {700.0f, 80.0f}, {0.0f, 0.0f}},
        {64.0f, true, eng::TextAlign::Left});
    readout.noteTxt = &screens::addLabel(
        card, "GunNote", "", Place{{0.0f, 0.0f}, {56.0f, 128.0f}, {820.0f, 56.0f}, {0.0f, 0.0f}},
        {34.0f, false, eng::TextAlign::Left, kSoftText});

    // The lock and the price show together on the name's line left of the button, clear of
    // the stats below.
    eng::GameObject& lock =
        screens::addImage(card, "LockImage",
                          Place{{1.0f, 0.0f}, {-440.0f, 74.0f}, {64.0f, 64.0f}, {1.0f, 0.5f}},
                          Textures::get().lockIcon, kLockTint)
            .gameObject();
    shop.lockImg = &lock;
    // Prices read in coins: the coin icon between the digits and the lock.
    screens::addImage(lock, "PriceCoin",
                      Place{{0.0f, 0.5f}, {-16.0f, 0.0f}, {56.0f, 56.0f}, {1.0f, 0.5f}},
                      Textures::get().coinIcon);
    shop.priceTxt = &screens::addLabel(
        lock, "PriceText", "", Place{{0.0f, 0.5f}, {-84.0f, 0.0f}, {240.0f, 80.0f}, {1.0f, 0.5f}},
        {60.0f, true, eng::TextAlign::Right, Palette::kAmber});
    readout.priceTxt = shop.priceTxt;

    eng::Button& equip =
        screens::addButton(card, "GunEquipButton", menus::ShopReadout::kSelectCaption,
                           Place{{1.0f, 0.5f}, {-48.0f, 0.0f}, {340.0f, 120.0f}, {1.0f, 0.5f}},
                           ButtonStyle::Primary, shop.gameObject(), "Equip");
    readout.equipTxt = equip.gameObject().child("Caption")->getComponent<eng::Label>();
    readout.equipBtn = &equip;
}

void buildMessage(eng::Scene& scene, GunSelection& shop) {
    eng::GameObject& root =
        screens::addCanvas(scene, "MessagePanel", screens::kPopupSortOrder).gameObject();
    auto& close = root.addComponent<menus::PopupClose>();
    close.clickSound = Sounds::get().buttonClick;
    screens::addBackdrop(root, "Backdrop", 0.6f);
    eng::GameObject& panel =
        screens::addPanel(root, "Dialog", screens::centred({900.0f, 440.0f})).gameObject();
    screens::addLabel(panel, "Heading", "Not enough coins",
                      Place{{0.5f, 0.0f}, {0.0f, 56.0f}, {800.0f, 80.0f}, {0.5f, 0.0f}},
                      {60.0f, true});
    screens::addAccent(panel, "Accent",
                       Place{{0.5f, 0.0f}, {0.0f, 150.0f}, {160.0f, 6.0f}, {0.5f, 0.0f}});
    screens::addLabel(panel, "Note", "Take down soldiers in the levels to earn more.",
                      Place{{0.5f, 0.0f}, {0.0f, 180.0f}, {820.0f, 56.0f}, {0.5f, 0.0f}},
                      {38.0f, false, eng::TextAlign::Center, kSoftText});
    screens::addButton(panel, "MessageCloseButton", "OK",
                       Place{{0.5f, 1.0f}, {0.0f, -50.0f}, {340.0f, 104.0f}, {0.5f, 1.0f}},
                       ButtonStyle::Primary, root, "Close");
    root.setActive(false);
    shop.messageImg = &root;
}

} // namespace

void buildGunSelectionScene(eng::Scene& scene) {
    addAudioService(scene);
    addAdFacade(scene);
    buildStudio(scene);

    eng::GameObject& controller = scene.createObject("GunSelection");
    auto& shop = controller.addComponent<GunSelection>();
    shop.buttonClickSound = Sounds::get().buttonClick;
    shop.guns = buildTurntable(scene);
    auto& readout = controller.addComponent<menus::ShopReadout>();
    readout.shop = &shop;
    for (const RifleStats& def : rifleTable()) {
        shop.prices.push_back(def.price);
        readout.names.emplace_back(def.name);
        readout.notes.push_back(statsOf(def));
    }

    eng::GameObject& ui = screens::addCanvas(scene, "ShopCanvas").gameObject();
    buildHeader(ui, controller);
    readout.coinTxt = &buildCoins(ui);
    readout.pageTxt = &buildPageCount(ui);
    buildPaging(ui, shop, readout);
    buildCard(ui, shop, readout);
    buildMessage(scene, shop);

    shop.fromBlack = &screens::addFromBlack(scene);
    shop.toBlack = &screens::addToBlack(scene, controller);
}

} // namespace content
