#include "AdCardView.h"

#include "ScreenPass.h"
#include "SpriteBatch.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/scene/Color.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {

namespace {

const Vec4 kSlate = colorFromHex(0x1b2026);
const Vec4 kPanel = colorFromHex(0x262d35);
const Vec4 kAmber = colorFromHex(0xf2a531);
const Vec4 kPaper = colorFromHex(0xf4f1ea);
const Vec4 kInk = colorFromHex(0x1b2026);
const Vec4 kMuted = colorFromHex(0xa9b0b8);
constexpr int kLeft = 0, kCenter = 1, kRight = 2;

} // namespace

Rect AdCardView::closeButtonRect(Vec2 screen, const UiSystem* ui) {
    const float side = std::max({44.0f, screen.y * 0.08f, ui ? ui->minTouchSize() : 0.0f});
    const float margin = std::max(side * 0.4f, ui ? ui->edgeClearance() : 0.0f);
    const SafeArea safe = ui ? ui->safeArea() : SafeArea{};
    return {screen.x - safe.right - margin - side, safe.top + margin, side, side};
}

void AdCardView::draw(const adsdk::AdSimulation& ads, Vec2 screen, const UiSystem* ui,
                      SpriteBatch& batch, ScreenPass& text) {
    for (const adsdk::BannerState& b : ads.visibleBanners()) {
        Vec2 o = b.origin(screen);
        Rect r{o.x, o.y, static_cast<float>(b.size.width), static_cast<float>(b.size.height)};
        batch.rect(r, kPaper);
        batch.frame(r, kAmber, 2.0f);
        float h = r.height;
        Rect tag{r.x + h * 0.2f, r.y + h * 0.25f, h * 0.7f, h * 0.5f};
        batch.rect(tag, kAmber, 4.0f);
        text.drawText("Ad", h * 0.3f, true, tag, kCenter, kCenter, kInk);
        Rect rest{tag.x + tag.width + h * 0.2f, r.y, r.width - tag.width - h * 0.6f, h};
        text.drawText(std::string(kTitle) + " \xC2\xB7 banner", h * 0.32f, false, rest, kLeft,
                      kCenter, kInk);
    }

    auto card = ads.fullScreenAd();
    if (!card) return;
    float h = screen.y;
    batch.rect({0.0f, 0.0f, screen.x, screen.y}, kSlate);
    Rect panel{screen.x * 0.2f, h * 0.18f, screen.x * 0.6f, h * 0.64f};
    batch.rect(panel, kPanel, h * 0.025f);
    batch.rect({panel.x, panel.y, panel.width, h * 0.012f}, kAmber);
    Rect title{panel.x, panel.y + h * 0.06f, panel.width, h * 0.09f};
    text.drawText(kTitle, h * 0.075f, true, title, kCenter, kCenter, kColorWhite);
    Rect line{panel.x, title.y + title.height + h * 0.05f, panel.width, h * 0.06f};
    text.drawText(card->network + " network", h * 0.045f, false, line, kCenter, kCenter, kMuted);
    line.y += line.height;
    std::string format = card->format;
    std::replace(format.begin(), format.end(), '_', ' ');
    text.drawText(format, h * 0.045f, true, line, kCenter, kCenter, kAmber);
    line.y = panel.y + panel.height - h * 0.16f;
    int left = static_cast<int>(std::ceil(std::max(card->secondsLeft, 0.0)));
    std::string countdown = left > 0 ? "Closes in " + std::to_string(left) + " s" : "Ad finished";
    text.drawText(countdown, h * 0.05f, true, line, kCenter, kCenter, kColorWhite);

    Rect close = closeButtonRect(screen, ui);
    batch.rect(close, kPanel, close.width * 0.5f);
    text.drawText("\xE2\x9C\x95", close.height * 0.55f, true, close, kCenter, kCenter, kColorWhite);
}

} // namespace eng
