#include "LevelHud.h"

#include "CombatHudBuilder.h"
#include "DangerHudBuilder.h"
#include "KillCamBuilder.h"
#include "LevelTexts.h"
#include "ScopeShotBuilder.h"
#include "ScreenWidgets.h"
#include "StarChecklist.h"
#include "content/assets/Sounds.h"
#include "content/assets/Textures.h"
#include "enemies/EnemyRules.h"
#include "hud/CombatHud.h"
#include "hud/ControlHints.h"
#include "hud/EndSummary.h"
#include "hud/Haptics.h"
#include "hud/HudReadout.h"
#include "hud/KillCamView.h"
#include "hud/LevelKeys.h"
#include "hud/ReplaySaveButton.h"
#include "hud/RunShareButton.h"
#include "hud/ScopeMask.h"
#include "hud/SwitchNotice.h"
#include "levelplay/GameManager.h"
#include "levelplay/Helper.h"
#include "levelplay/Score_Count.h"
#include "levelplay/Triggers.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/ControllerBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/ReplayShelf.h"
#include "platform/input/SliderWheel.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "weapon/SettingToggle.h"
#include "weapon/sensitivity.h"

#include <memory>
#include <string>
#include <string_view>

namespace content {
namespace {

// Panels of hosts that keep replays offer to save the run; others show no such offer.
void addReplaySaveButton(eng::GameObject& layer, const std::string& label) {
    if (!layer.engine().service<eng::ReplayShelf>()) return;
    // Below the panel's dialog, clear of its buttons and of the bottom edge at every shape.
    eng::Button& button = screens::addButton(
        layer, "SaveReplayButton", hud::ReplaySaveButton::kCaption,
        {{0.5f, 1.0f}, {0.0f, -70.0f}, {420.0f, 84.0f}, {0.5f, 1.0f}}, screens::ButtonStyle::Quiet);
    auto& saver = button.gameObject().addComponent<hud::ReplaySaveButton>();
    saver.label = label;
    if (eng::GameObject* c = button.gameObject().child("Caption"))
        saver.caption = c->getComponent<eng::Label>();
    button.addCall(button.gameObject(), "SaveReplay");
}

// End panels of hosts that share runs offer to share this one as a link.
void addRunShareButton(eng::GameObject& layer) {
    const eng::ReplayShelf* shelf = layer.engine().service<eng::ReplayShelf>();
    if (!shelf || !shelf->sharesRuns()) return;
    // In the corner, clear of the dialog and of the save button at every screen shape, and of
    // the screen's edges; tall enough for a thumb on the smallest phone the layout scales to.
    eng::Button& button =
        screens::addButton(layer, "ShareRunButton", RunShareButton::kCaption,
                           {{1.0f, 1.0f}, {-70.0f, -70.0f}, {340.0f, 128.0f}, {1.0f, 1.0f}},
                           screens::ButtonStyle::Secondary);
    auto& sharer = button.gameObject().addComponent<RunShareButton>();
    if (eng::GameObject* c = button.gameObject().child("Caption"))
        sharer.caption = c->getComponent<eng::Label>();
    button.addCall(button.gameObject(), "ShareRun");
}

using screens::ButtonStyle;
using screens::Place;
using screens::TextStyle;

constexpr float kPanelFadeSeconds = 0.25f;
constexpr float kPanelButtonFont = 32.0f;
constexpr float kPanelRowY = 300.0f; // a panel's row of buttons, below its title and its numbers
constexpr float kScoreShowSeconds = 1.2f;
// The complete panel's rows of stars, and the room they take above its buttons.
constexpr float kStarRow = 62.0f;
constexpr float kStarsBlock = 3.0f * kStarRow + 20.0f;
constexpr eng::Vec4 kDim = eng::colorFromHex(0xffffff, 0.7f);
constexpr eng::Vec4 kHealthBack = eng::colorFromHex(0x0f1216, 0.85f);
constexpr eng::Vec4 kSideShade = eng::colorFromHex(0x000000, 1.0f);

// The anchor is a point of the parent and the pivot a point of the widget, both as fractions;
// position is the offset between them, with y growing downwards. Anchor and pivot {1, 0} with
// position {-40, 40} put the widget's top right corner 40 in from the parent's right edge and 40
// below its top.
Place at(eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size, eng::Vec2 pivot) {
    return {anchor, position, size, pivot};
}

bool leftHanded(eng::Engine& engine) {
    return SettingToggle::stored(engine.prefs(), Helper::SettingKeys::LeftHanded, false);
}

// Breaks `text` into lines of at most `width` characters at spaces.
std::string wrap(std::string_view text, std::size_t width) {
    // `out` collects finished lines, each with its line break, while `line` is still being filled
    // and is added without a break at the end. Empty text gives an empty string.
    std::string out, line;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find(' ', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(from, end - from);
        // The extra 1 is the joining space. With width 22, a line of 18 characters takes a word of
        // 3 (18 + 1 + 3 = 22), but a word of 4 makes 23 and starts a new line. A word longer than
        // the width is not split: the check for an empty line lets it stand alone and run over.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line.clear();
        }
        line += line.empty() ? std::string(word) : " " + std::string(word);
        // Steps over the space. After the last word `end` is the text's size, so `from` passes it
        // and the loop ends.
        from = end + 1;
    }
    return out + line;
}

// Shown: fades in; on "hide" fades out and switches itself off. Screens shown while paused
// play it on the real clock.
const std::shared_ptr<const eng::AnimatorController>& panelController() {
    // The lambda runs once, on the first call, and the layers then share its result, so a change
    // to the clips shows on the intro sides and the panels alike.
    static const auto controller = [] {
        eng::Timeline shown;
        shown.length = kPanelFadeSeconds;
        shown.floatProperty("", eng::kAnimGroupAlpha, {{0.0f, 0.0f}, {kPanelFadeSeconds, 1.0f}});
        eng::Timeline hidden;
        hidden.length = kPanelFadeSeconds;
        hidden.floatProperty("", eng::kAnimGroupAlpha, {{0.0f, 1.0f}, {kPanelFadeSeconds, 0.0f}});
        // The object stays active until the key at which alpha reaches 0; switching it off earlier
        // would cut the fade short.
        hidden.active("", {{0.0f, true}, {kPanelFadeSeconds, false}});
        eng::ControllerBuilder b("LevelPanel");
        b.trigger(kHideTrigger);
        b.state("Shown", std::move(shown));
        b.state("Hidden", std::move(hidden));
        // This is the one transition: no trigger leads from Hidden back to Shown.
        b.transition("Shown", "Hidden").when(eng::AnimatorCondition::trigger(kHideTrigger));
        return b.build();
    }();
    return controller;
}

// The play panel comes in once the intro's side overlays have faded out, so the briefing never
// lies over the numbers.
const std::shared_ptr<const eng::AnimatorController>& handOverController() {
    static const auto controller = [] {
        eng::Timeline shown;
        shown.length = 2.0f * kPanelFadeSeconds;
        shown.floatProperty("", eng::kAnimGroupAlpha,
                            {{0.0f, 0.0f}, {kPanelFadeSeconds, 0.0f}, {shown.length, 1.0f}});
        eng::ControllerBuilder b("PlayPanel");
        b.state("Shown", std::move(shown));
        return b.build();
    }();
    return controller;
}

// A full-screen layer that fades in when shown and out on "hide"; built inactive.
eng::GameObject& fadingLayer(eng::GameObject& parent, const std::string& name, bool realClock) {
    eng::GameObject& o = parent.createChild(name);
    o.addComponent<eng::Widget>().stretch();
    // While the time scale is 0, an animator on game time would stay at the first key, alpha 0,
    // and the panel would never become visible. The pause and end panels therefore pass true, the
    // intro's sides false.
    o.addComponent<eng::Animator>(panelController()).setUnscaledTime(realClock);
    o.setActive(false);
    return o;
}

// A slate box that keeps pointer hits off what lies under it.
eng::GameObject& box(eng::GameObject& parent, const std::string& name, const Place& place) {
    return screens::addPanel(parent, name, place).gameObject();
}

// A slate backing for numbers at the edges; touches pass through it to the look pad.
eng::GameObject& backing(eng::GameObject& parent, const std::string& name, const Place& place) {
    eng::Panel& panel = screens::addPanel(parent, name, place);
    panel.blocksPointer = false;
    return panel.gameObject();
}

// A panel's buttons stand side by side in one row: a thumb's height for each, even on a
// small phone. `slot` counts from the left of `slots`.
eng::Button& panelButton(eng::GameObject& parent, const char* name, const char* text, int slot,
                         int slots, float y, ButtonStyle style, GameManager& gm,
                         const char* operation, int code) {
    constexpr float kWidth = 250.0f, kGap = 24.0f;
    const float x =
        (static_cast<float>(slot) - 0.5f * static_cast<float>(slots - 1)) * (kWidth + kGap);
    eng::Button& b = screens::addButton(parent, name, text,
                                        at({0.5f, 0.0f}, {x, y}, {kWidth, 96.0f}, {0.5f, 0.0f}),
                                        style, gm.gameObject(), operation, code);
    if (eng::GameObject* caption = b.gameObject().child("Caption"))
        caption->getComponent<eng::Label>()->fontSize = kPanelButtonFont;
    return b;
}

void title(eng::GameObject& panel, const std::string& text, const std::string& subtitle) {
    screens::addLabel(panel, "Title", text,
                      at({0.5f, 0.0f}, {0.0f, 44.0f}, {840.0f, 90.0f}, {0.5f, 0.0f}),
                      {72.0f, true});
    screens::addAccent(panel, "Accent",
                       at({0.5f, 0.0f}, {0.0f, 140.0f}, {180.0f, 6.0f}, {0.5f, 0.0f}));
    if (!subtitle.empty())
        screens::addLabel(panel, "Subtitle", subtitle,
                          at({0.5f, 0.0f}, {0.0f, 160.0f}, {840.0f, 56.0f}, {0.5f, 0.0f}),
                          {38.0f, false, eng::TextAlign::Center, kDim});
}

// --- Intro ------------------------------------------------------------------------------------

void buildIntro(eng::Scene& scene, GameManager& gm, const LevelFacts& facts) {
    const int levelIndex = facts.index;
    eng::Canvas& canvas = screens::addCanvas(scene, "IntroCanvas", LevelLayers::kIntro);
    // Scaled by height, the scope's square always spans 1080 reference pixels.
    canvas.matchWidthOrHeight = 1.0f;
    const LevelText& text = kLevelTexts[static_cast<std::size_t>(levelIndex)];
    for (int side = 0; side < 2; ++side) {
        eng::GameObject& o =
            fadingLayer(canvas.gameObject(), side == 0 ? "IntroSideLeft" : "IntroSideRight", false);
        auto* widget = o.getComponent<eng::Widget>();
        if (side == 0)
            widget->stretch({0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {540.0f, 0.0f});
        else
            widget->stretch({0.5f, 0.0f}, {1.0f, 1.0f}, {540.0f, 0.0f}, {0.0f, 0.0f});
        eng::Image& shade = screens::addImage(o, "Shade", {}, Textures::get().white, kSideShade);
        shade.preserveAspect = false;
        shade.stretch();
        gm.sideBlurImg.emplace_back(&o);
        if (side == 0) {
            const TextStyle left{30.0f, false, eng::TextAlign::TopLeft, kDim};
            screens::addLabel(o, "LevelNumber", "LEVEL " + std::to_string(levelIndex + 1),
                              at({0.0f, 0.0f}, {48.0f, 120.0f}, {360.0f, 44.0f}, {0.0f, 0.0f}),
                              {34.0f, true, eng::TextAlign::TopLeft, Palette::kAmber});
            screens::addLabel(o, "LevelName", std::string(text.name),
                              at({0.0f, 0.0f}, {48.0f, 168.0f}, {360.0f, 80.0f}, {0.0f, 0.0f}),
                              {64.0f, true, eng::TextAlign::TopLeft});
            screens::addAccent(o, "Accent",
                               at({0.0f, 0.0f}, {50.0f, 256.0f}, {120.0f, 6.0f}, {0.0f, 0.0f}));
            screens::addLabel(o, "Task", wrap(text.task, 22),
                              at({0.0f, 0.0f}, {48.0f, 284.0f}, {360.0f, 300.0f}, {0.0f, 0.0f}),
                              left);
        } else {
            const TextStyle caption{30.0f, true, eng::TextAlign::TopRight, kDim};
            const TextStyle number{64.0f, true, eng::TextAlign::TopRight};
            auto line = [&](const char* name, std::string value, float y, const TextStyle& style) {
                screens::addLabel(
                    o, name, std::move(value),
                    at({1.0f, 0.0f}, {-48.0f, y}, {360.0f, style.fontSize + 16.0f}, {1.0f, 0.0f}),
                    style);
            };
            line("TargetsCaption", "TARGETS", 120.0f, caption);
            line("Targets", std::to_string(facts.targets), 162.0f, number);
            line("TimeCaption", "TIME", 270.0f, caption);
            line("Time", GameManager::countdownText(facts.seconds / 60, facts.seconds % 60), 312.0f,
                 number);
        }
    }
}

// --- Play panel -------------------------------------------------------------------------------

eng::GameObject& buildHealth(eng::GameObject& play, GameManager& gm) {
    eng::GameObject& back =
        backing(play, "Health", at({0.0f, 0.0f}, {196.0f, 60.0f}, {470.0f, 110.0f}, {0.0f, 0.0f}));
    screens::addLabel(back, "Caption", "HEALTH",
                      at({0.0f, 0.0f}, {26.0f, 12.0f}, {300.0f, 32.0f}, {0.0f, 0.0f}),
                      {26.0f, true, eng::TextAlign::Left, kDim});
    screens::addImage(back, "Track",
                      at({0.0f, 0.0f}, {24.0f, 50.0f}, {422.0f, 40.0f}, {0.0f, 0.0f}),
                      Textures::get().white, kHealthBack)
        .preserveAspect = false;
    eng::Image& fill = screens::addImage(
        back, "Fill", at({0.0f, 0.0f}, {24.0f, 50.0f}, {422.0f, 40.0f}, {0.0f, 0.0f}),
        Textures::get().healthBarFill, Palette::kAmber);
    fill.preserveAspect = false;
    fill.fillMethod = eng::FillMethod::Horizontal;
    fill.fillOrigin = eng::FillOrigin::Left;
    gm.playerHealthImg = &fill;
    return back;
}

void buildNumbers(eng::GameObject& play, GameManager& gm, Score_Count& score,
                  hud::HudReadout& readout) {
    eng::GameObject& clock =
        backing(play, "Clock", at({0.5f, 0.0f}, {0.0f, 30.0f}, {320.0f, 120.0f}, {0.5f, 0.0f}));
    eng::Label& time = screens::addLabel(clock, "TimeText", "00:00", {}, {84.0f, true});
    time.stretch();
    gm.timeTxt = &time;
    readout.countdown = &time;

    eng::GameObject& coins =
        backing(play, "Coins", at({1.0f, 0.0f}, {-40.0f, 40.0f}, {320.0f, 100.0f}, {1.0f, 0.0f}));
    screens::addImage(coins, "CoinIcon",
                      at({0.0f, 0.5f}, {24.0f, 0.0f}, {64.0f, 64.0f}, {0.0f, 0.5f}),
                      Textures::get().coinIcon);
    gm.coinTxt = &screens::addLabel(coins, "CoinText", "0",
                                    at({1.0f, 0.5f}, {-28.0f, 0.0f}, {210.0f, 80.0f}, {1.0f, 0.5f}),
                                    {58.0f, true, eng::TextAlign::Right});
    screens::addLabel(play, "ScoreCaption", "SCORE",
                      at({1.0f, 0.0f}, {-200.0f, 150.0f}, {160.0f, 40.0f}, {1.0f, 0.0f}),
                      {28.0f, true, eng::TextAlign::Right, kDim});
    // What the run has earned sits beside the coins it started with, which stay as read.
    readout.earned =
        &screens::addLabel(play, "EarnedText", hud::HudReadout::earnedText(0),
                           at({1.0f, 0.0f}, {-372.0f, 40.0f}, {280.0f, 100.0f}, {1.0f, 0.0f}),
                           {32.0f, true, eng::TextAlign::Right, Palette::kAmber});
    score.Score = &screens::addLabel(
        play, "ScoreText", "0", at({1.0f, 0.0f}, {-40.0f, 144.0f}, {150.0f, 50.0f}, {1.0f, 0.0f}),
        {40.0f, true, eng::TextAlign::Right});

    eng::GameObject& ammo =
        backing(play, "Rounds", at({0.0f, 0.5f}, {40.0f, -40.0f}, {300.0f, 150.0f}, {0.0f, 0.5f}));
    screens::addLabel(ammo, "Caption", "CHAMBER | CLIP",
                      at({0.5f, 0.0f}, {0.0f, 14.0f}, {280.0f, 34.0f}, {0.5f, 0.0f}),
                      {24.0f, true, eng::TextAlign::Center, kDim});
    readout.rounds = &screens::addLabel(
        ammo, "RoundsText", "", at({0.5f, 0.0f}, {0.0f, 50.0f}, {280.0f, 90.0f}, {0.5f, 0.0f}),
        {76.0f, true});
}

void buildZoomSlider(eng::GameObject& play, GameManager& gm) {
    eng::Slider& slider = screens::addSlider(
        play, "ZoomSlider", at({1.0f, 0.5f}, {-130.0f, -70.0f}, {64.0f, 350.0f}, {0.5f, 0.5f}),
        0.0f, 1.0f);
    slider.direction = eng::SliderDirection::BottomToTop;
    slider.handleSize = 72.0f;
    eng::GameObject& o = slider.gameObject();
    o.addComponent<eng::SliderWheel>();
    screens::addLabel(o, "Caption", "ZOOM",
                      at({0.5f, 0.0f}, {0.0f, -16.0f}, {160.0f, 40.0f}, {0.5f, 1.0f}),
                      {28.0f, true, eng::TextAlign::Center, kDim});
    o.setActive(false); // the rifle shows it while scoped
    gm.sliderObject = &o;
    gm.slider = &slider;
}

// Up above the view's centre, below the clock: the target and the crosshair stay in sight, and
// the thumbs' controls at the sides and the bottom stay clear.
void buildHints(eng::GameObject& play, hud::ControlHints& hints) {
    constexpr float kColumnWidth = 500.0f;
    eng::GameObject& card =
        box(play, "Hints",
            at({0.5f, 0.0f}, {0.0f, 176.0f},
               {hud::ControlHints::kColumns * kColumnWidth + 60.0f, 250.0f}, {0.5f, 0.0f}));
    card.getComponent<eng::Panel>()->blocksPointer = false; // touches pass to the look pad
    screens::addLabel(card, "Title", "CONTROLS",
                      at({0.5f, 0.0f}, {0.0f, 16.0f}, {600.0f, 40.0f}, {0.5f, 0.0f}),
                      {28.0f, true, eng::TextAlign::Center, Palette::kAmber});
    for (std::size_t c = 0; c < hud::ControlHints::kColumns; ++c) {
        const float left = 30.0f + static_cast<float>(c) * kColumnWidth;
        const std::string n = std::to_string(c);
        hints.controls[c] =
            &screens::addLabel(card, "HintControls" + n, "",
                               at({0.0f, 0.0f}, {left, 64.0f}, {230.0f, 170.0f}, {0.0f, 0.0f}),
                               {28.0f, true, eng::TextAlign::TopRight, Palette::kAmber});
        hints.actions[c] = &screens::addLabel(
            card, "HintActions" + n, "",
            at({0.0f, 0.0f}, {left + 256.0f, 64.0f}, {240.0f, 170.0f}, {0.0f, 0.0f}),
            {28.0f, false, eng::TextAlign::TopLeft});
    }
    card.setActive(false);
    hints.card = &card;
}

// Low in the middle, where no thumb control sits and the target is not.
void buildSwitchNotice(eng::GameObject& play, hud::SwitchNotice& switchNotice) {
    eng::GameObject& notice = backing(
        play, "SwitchNotice", at({0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 80.0f}, {0.5f, 1.0f}));
    screens::addLabel(notice, "Text", hud::SwitchNotice::kText, {}, {32.0f, true}).stretch();
    switchNotice.notice = &notice;
}

eng::Label& buildScoreLabel(eng::GameObject& hud) {
    eng::GameObject& o = hud.createChild(rules::kScoreLabelName);
    auto& label = o.addComponent<eng::Label>(rules::kScoreLabelText);
    label.place({0.5f, 0.5f}, {0.0f, -170.0f}, {400.0f, 90.0f});
    label.fontSize = 72.0f;
    label.bold = true;
    label.color = Palette::kAmber;
    label.setAlpha(0.0f);
    eng::Timeline move;
    move.length = kScoreShowSeconds;
    move.wrap = eng::WrapMode::Once;
    move.alpha("", {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.8f, 1.0f}, {kScoreShowSeconds, 0.0f}});
    auto& clips = o.addComponent<eng::ClipPlayer>();
    clips.addClip(rules::kScoreLabelClip, std::move(move));
    clips.setPlayAutomatically(false);
    clips.setAnimateOffscreen(true);
    return label;
}

hud::HudReadout& buildPlay(eng::Scene& scene, GameManager& gm, Score_Count& score) {
    eng::GameObject& hud = screens::addCanvas(scene, "HudCanvas", LevelLayers::kHud).gameObject();
    auto& readout = hud.addComponent<hud::HudReadout>();
    auto& hints = hud.addComponent<hud::ControlHints>();
    auto& switchNotice = hud.addComponent<hud::SwitchNotice>();
    hud.addComponent<hud::Haptics>();
    hud.addComponent<hud::ScopeMask>().white = Textures::get().white;
    hud.addComponent<hud::LevelKeys>();

    eng::Image& vignette = addLowHealthVignette(hud); // under the numbers
    eng::GameObject& play = hud.createChild("GamePlayPanel");
    play.addComponent<eng::Widget>().stretch();
    play.addComponent<eng::Animator>(handOverController()).setUnscaledTime(true);
    screens::addButton(
        play, "PauseButton", "II", at({0.0f, 0.0f}, {60.0f, 60.0f}, {112.0f, 112.0f}, {0.0f, 0.0f}),
        ButtonStyle::Secondary, gm.gameObject(), "GamePlayPanel", PanelCodes::kPause);
    eng::GameObject& health = buildHealth(play, gm);
    buildNumbers(play, gm, score, readout);
    buildZoomSlider(play, gm);
    buildHints(play, hints);
    buildSwitchNotice(play, switchNotice);
    buildCombatHud(play, health);
    buildDangerHud(play, vignette, gm);
    buildScopeShotFlash(play);
    // For the left hand the zoom sits by the left thumb, and the rounds move out of its way.
    if (leftHanded(scene.engine()))
        for (const char* name : {"ZoomSlider", "Rounds"})
            if (eng::GameObject* o = play.child(name))
                o->getComponent<eng::Widget>()->mirrorHorizontally();
    play.setActive(false);
    gm.gamePlayPanel = &play;
    return readout;
}

// --- Panels -----------------------------------------------------------------------------------

void buildPause(eng::GameObject& root, GameManager& gm, Score_Count& score, int levelIndex) {
    eng::GameObject& layer = fadingLayer(root, "PausePanel", true);
    screens::addBackdrop(layer, "Backdrop", 0.55f);
    eng::GameObject& panel = box(layer, "Dialog", screens::centred({900.0f, 680.0f}));
    title(panel, "PAUSED", "");
    panelButton(panel, "PauseResumeButton", "RESUME", 0, 3, kPanelRowY, ButtonStyle::Primary, gm,
                "PausePanel", PanelCodes::kResume);
    panelButton(panel, "PauseRestartButton", "RESTART", 1, 3, kPanelRowY, ButtonStyle::Secondary,
                gm, "PausePanel", PanelCodes::kRestart);
    panelButton(panel, "PauseMenuButton", "MAIN MENU", 2, 3, kPanelRowY, ButtonStyle::Quiet, gm,
                "PausePanel", PanelCodes::kMenu);

    screens::addLabel(panel, "LookSpeedCaption", sensitivity::kCaption,
                      at({0.5f, 0.0f}, {0.0f, 450.0f}, {520.0f, 40.0f}, {0.5f, 0.0f}),
                      {30.0f, true, eng::TextAlign::Center, kDim});
    eng::Slider& slider = screens::addSlider(
        panel, "LookSpeedSlider", at({0.5f, 0.0f}, {0.0f, 540.0f}, {620.0f, 48.0f}, {0.5f, 0.5f}),
        0.0f, 1.0f);
    slider.gameObject().addComponent<sensitivity>()._sensitivity = &slider;
    screens::addLabel(panel, "TotalCaption", "TOTAL SCORE",
                      at({0.5f, 0.0f}, {0.0f, 160.0f}, {520.0f, 40.0f}, {0.5f, 0.0f}),
                      {30.0f, true, eng::TextAlign::Center, kDim});
    score.totalscore = &screens::addLabel(
        panel, "TotalScore", "0", at({0.5f, 0.0f}, {0.0f, 200.0f}, {520.0f, 56.0f}, {0.5f, 0.0f}),
        {48.0f, true});
    addReplaySaveButton(layer, "level" + std::to_string(levelIndex + 1));
    gm.pausePanel = &layer;
}

void buildComplete(eng::GameObject& root, GameManager& gm, int levelIndex,
                   hud::HudReadout& readout) {
    eng::GameObject& layer = fadingLayer(root, "LevelCompletePanel", true);
    screens::addBackdrop(layer, "Backdrop", 0.45f);
    eng::GameObject& panel = box(layer, "Dialog", screens::centred({900.0f, 560.0f + kStarsBlock}));
    const LevelText& text = kLevelTexts[static_cast<std::size_t>(levelIndex)];
    title(panel, "LEVEL COMPLETE",
          "Level " + std::to_string(levelIndex + 1) + "  " + std::string(text.name));
    auto& summary = panel.addComponent<hud::EndSummary>();
    summary.completed = true;
    summary.run = &readout;
    summary.detail = &screens::addLabel(
        panel, "Detail", "", at({0.5f, 0.0f}, {0.0f, 230.0f}, {840.0f, 50.0f}, {0.5f, 0.0f}),
        {36.0f, true});
    addStarChecklist(panel, {-380.0f, 300.0f}, 760.0f, kStarRow).tally = true;
    const float row = kPanelRowY + kStarsBlock;
    panelButton(panel, "CompleteLevelSelectionButton", "SELECT LEVEL", 0, 3, row,
                ButtonStyle::Primary, gm, "LevelCompletePanel", PanelCodes::kLevelSelection);
    panelButton(panel, "CompletePlayAgainButton", "PLAY AGAIN", 1, 3, row, ButtonStyle::Secondary,
                gm, "LevelCompletePanel", PanelCodes::kPlayAgain);
    panelButton(panel, "CompleteMenuButton", "MAIN MENU", 2, 3, row, ButtonStyle::Quiet, gm,
                "LevelCompletePanel", PanelCodes::kMenu);
    addReplaySaveButton(layer, "level" + std::to_string(levelIndex + 1));
    addRunShareButton(layer);
    gm.levelCompletePanel = &layer;
}

void buildFailed(eng::GameObject& root, GameManager& gm, int levelIndex) {
    eng::GameObject& layer = fadingLayer(root, "LevelFailedPanel", true);
    screens::addBackdrop(layer, "Backdrop", 0.55f);
    eng::GameObject& panel = box(layer, "Dialog", screens::centred({900.0f, 460.0f}));
    const LevelText& text = kLevelTexts[static_cast<std::size_t>(levelIndex)];
    title(panel, "MISSION FAILED",
          "Level " + std::to_string(levelIndex + 1) + "  " + std::string(text.name));
    auto& summary = panel.addComponent<hud::EndSummary>();
    summary.detail = &screens::addLabel(
        panel, "Detail", "", at({0.5f, 0.0f}, {0.0f, 230.0f}, {840.0f, 50.0f}, {0.5f, 0.0f}),
        {36.0f, true, eng::TextAlign::Center, Palette::kAmber});
    panelButton(panel, "FailedRetryButton", "RETRY", 0, 2, kPanelRowY, ButtonStyle::Primary, gm,
                "LevelFailedPanel", PanelCodes::kRetry);
    panelButton(panel, "FailedMenuButton", "MAIN MENU", 1, 2, kPanelRowY, ButtonStyle::Quiet, gm,
                "LevelFailedPanel", PanelCodes::kMenu);
    addReplaySaveButton(layer, "level" + std::to_string(levelIndex + 1));
    addRunShareButton(layer);
    gm.levelFailedPanel = &layer;
}

eng::GameObject& buildSkip(eng::GameObject& root, eng::GameObject& rig) {
    eng::Button& skip =
        screens::addButton(root, "SkipButton", "SKIP",
                           at({1.0f, 0.0f}, {-60.0f, 60.0f}, {260.0f, 96.0f}, {1.0f, 0.0f}),
                           ButtonStyle::Secondary, rig, "OnSkip");
    // The intro runs before the screen's routing opens; the skip button must answer anyway.
    skip.alwaysOn = true;
    skip.gameObject().setActive(false);
    return skip.gameObject();
}

// --- Touch rig and fades ----------------------------------------------------------------------

void dress(eng::TouchButton* button, const eng::TexturePtr& icon) {
    // A button the rig does not have is skipped, so buildTouch can pass its handles unchecked.
    if (!button) return;
    // The three looks share the icon and differ in tint alone: white at 85 percent, amber while
    // pressed, white at 30 percent when disabled.
    button->normalLook = {eng::colorFromHex(0xffffff, 0.85f), icon};
    button->pressedLook = {Palette::kAmber, icon};
    button->disabledLook = {eng::colorFromHex(0xffffff, 0.3f), icon};
    // The icon takes the place of the text caption, which would otherwise show along with it.
    if (eng::GameObject* caption = button->gameObject().child("Caption")) caption->setActive(false);
}

eng::Canvas* buildTouch(eng::Scene& scene) {
    eng::TouchRig& rig = eng::TouchRig::build(scene.engine());
    auto* canvas = rig.gameObject().getComponent<eng::Canvas>();
    if (canvas) canvas->sortOrder = LevelLayers::kTouch;
    const Textures& t = Textures::get();
    dress(rig.fire.get(), t.fireIcon);
    dress(rig.scope.get(), t.scopeIcon);
    dress(rig.reload.get(), t.reloadIcon);
    dress(rig.switchGun.get(), t.switchIcon);
    dress(rig.holdBreath.get(), t.breathIcon);
    rig.setLeftHanded(leftHanded(scene.engine()));
    return canvas;
}

void raise(eng::GameObject& fade) {
    // The fades must cover the panels (2000 against 1003). A fade object without a canvas of its
    // own is left as it is.
    if (auto* canvas = fade.getComponent<eng::Canvas>()) canvas->sortOrder = LevelLayers::kFades;
}

} // namespace

LevelScreens buildLevelScreens(eng::Scene& scene, GameManager& gm, Score_Count& score,
                               eng::GameObject& rig, const LevelFacts& facts) {
    const int levelIndex = facts.index;
    const Sounds& sounds = Sounds::get();
    gm.buttonClickSound = sounds.buttonClick;
    gm.gunShootingSound = sounds.enemyShot;

    buildIntro(scene, gm, facts);
    hud::HudReadout& readout = buildPlay(scene, gm, score);
    eng::Canvas* touch = buildTouch(scene);
    // The kill's "+20" lies over the kill camera's letterbox, which hides the play screen.
    hud::KillCamView& film = buildKillCam(
        scene, LevelLayers::kHud, {readout.gameObject().getComponent<eng::Canvas>(), touch});
    film.score = &buildScoreLabel(film.gameObject());

    eng::GameObject& panels =
        screens::addCanvas(scene, "PanelCanvas", LevelLayers::kPanels).gameObject();
    buildPause(panels, gm, score, levelIndex);
    // Both ends can happen in one run (a walker gets through after the last kill); the level
    // is then complete and unlocked, so the complete panel lies on top.
    buildFailed(panels, gm, levelIndex);
    buildComplete(panels, gm, levelIndex, readout);
    LevelScreens out;
    out.skipButton = &buildSkip(panels, rig);
    eng::GameObject& events = scene.createObject("EventSystem");
    events.addComponent<eng::EventRouter>();
    events.setActive(false);
    out.eventSystem = &events;

    eng::GameObject& fromBlack = screens::addFromBlack(scene);
    eng::GameObject& toBlack = screens::addToBlack(scene, gm.gameObject());
    raise(fromBlack);
    raise(toBlack);
    gm.fromBlack = &fromBlack;
    gm.toBlack = &toBlack;
    return out;
}

} // namespace content
