// The difficulty chart: four small panels side by side (win rate with its 95 % interval, mean
// stars, health left in the wins, time left in the wins), each with one line per skill over the
// eight levels, the seeds measured, and a legend.
// Painted on the CPU with the content painter and set in DejaVu Sans.

#include "DifficultyReport.h"
#include "content/assets/Painter.h"
#include "platform/core/Log.h"
#include "platform/scene/Color.h"
#include "render/FontAtlas.h"
#include "render/PngWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>
#include <string>
#include <vector>

namespace app {
namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 440;
constexpr float kPanelTop = 70.0f;
constexpr float kPanelHeight = 270.0f;
constexpr float kPanelWidth = 330.0f;
constexpr float kPanelLeft = 70.0f;
constexpr float kPanelGap = 60.0f;
constexpr float kTextSize = 17.0f;
constexpr float kTitleSize = 21.0f;

constexpr eng::Vec4 kBackground = eng::colorFromHex(0x1b2026);
constexpr eng::Vec4 kGrid = eng::colorFromHex(0x3a424c);
constexpr eng::Vec4 kText = eng::colorFromHex(0xe8e2d6);
constexpr eng::Vec4 kSoftText = eng::colorFromHex(0xa9b0b8);
// Steady, novice, casual, skilled: the report's order of skills.
constexpr std::array<eng::Vec4, kReportSkills.size()> kSkillColors{
    eng::colorFromHex(0x9aa3ad), eng::colorFromHex(0xe5604d), eng::colorFromHex(0xf2b441),
    eng::colorFromHex(0x5fc28a)};

class Text {
  public:
    Text() {
        const std::string path =
            std::string(eng::FontAtlas::kFontDir) + eng::FontAtlas::kRegularFile;
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ok_ = !bytes_.empty() &&
              stbtt_InitFont(&info_, bytes_.data(), stbtt_GetFontOffsetForIndex(bytes_.data(), 0));
        if (!ok_) eng::Log::error("Font " + path + " is missing; the chart carries no text");
    }

    float width(const std::string& s, float size) {
        if (!ok_) return 0.0f;
        const float scale = stbtt_ScaleForPixelHeight(&info_, size);
        float w = 0.0f;
        for (unsigned char c : s) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info_, c, &advance, &bearing);
            w += static_cast<float>(advance) * scale;
        }
        return w;
    }

    // Sets `s` with its baseline at y, starting at x less `align` times its width.
    void draw(content::Painter& p, const std::string& s, float x, float y, float size,
              const eng::Vec4& color, float align = 0.0f) {
        if (!ok_) return;
        const float scale = stbtt_ScaleForPixelHeight(&info_, size);
        x -= align * width(s, size);
        for (unsigned char c : s) {
            int w = 0, h = 0, ox = 0, oy = 0;
            unsigned char* glyph =
                stbtt_GetCodepointBitmap(&info_, scale, scale, c, &w, &h, &ox, &oy);
            const int left = static_cast<int>(std::lround(x)) + ox;
            const int top = static_cast<int>(std::lround(y)) + oy;
            for (int gy = 0; gy < h; ++gy)
                for (int gx = 0; gx < w; ++gx) {
                    const int px = left + gx, py = top + gy;
                    if (px < 0 || py < 0 || px >= p.width() || py >= p.height()) continue;
                    const float cover = glyph[gy * w + gx] / 255.0f;
                    if (cover > 0.0f) p.blend(px, py, color, cover);
                }
            stbtt_FreeBitmap(glyph, nullptr);
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info_, c, &advance, &bearing);
            x += static_cast<float>(advance) * scale;
        }
    }

  private:
    std::vector<unsigned char> bytes_;
    stbtt_fontinfo info_{};
    bool ok_ = false;
};

void line(content::Painter& p, eng::Vec2 a, eng::Vec2 b, float thickness, const eng::Vec4& color) {
    p.fillIn(
        glm::min(a, b) - thickness, glm::max(a, b) + thickness,
        [&](eng::Vec2 q) { return content::sdf::segment(q, a, b, thickness); }, color);
}

void dot(content::Painter& p, eng::Vec2 c, float radius, const eng::Vec4& color) {
    p.fillIn(
        c - radius, c + radius, [&](eng::Vec2 q) { return content::sdf::circle(q, c, radius); },
        color);
}

struct Panel {
    const char* title;
    double top;  // value at the top of the scale
    double step; // between grid lines
    // The cell's value, or nothing.
    std::optional<double> (*value)(const DifficultyCell&);
    // Its interval, drawn as a bar; nothing for none.
    std::optional<Interval> (*interval)(const DifficultyCell&) = nullptr;
};

// The skills' bars stand a little apart so that overlapping intervals stay readable.
constexpr float kBarSpread = 4.0f;

void drawPanel(content::Painter& p, Text& text, const DifficultyReport& report, const Panel& panel,
               float left) {
    const float bottom = kPanelTop + kPanelHeight;
    auto yOf = [&](double v) { return bottom - static_cast<float>(v / panel.top) * kPanelHeight; };
    auto xOf = [&](int level) {
        return left + (static_cast<float>(level) - 0.5f) * kPanelWidth / kReportLevels;
    };
    text.draw(p, panel.title, left, kPanelTop - 18.0f, kTitleSize, kText);
    for (double v = 0.0; v <= panel.top + 1e-9; v += panel.step) {
        line(p, {left, yOf(v)}, {left + kPanelWidth, yOf(v)}, 1.0f, kGrid);
        const double shown = panel.top <= 1.0 ? v * 100.0 : v;
        text.draw(
            p, std::to_string(static_cast<int>(std::lround(shown))) + (panel.top <= 1.0 ? "%" : ""),
            left - 8.0f, yOf(v) + 6.0f, kTextSize - 2.0f, kSoftText, 1.0f);
    }
    for (int level = 1; level <= kReportLevels; ++level)
        text.draw(p, std::to_string(level), xOf(level), bottom + 22.0f, kTextSize, kSoftText, 0.5f);
    text.draw(p, "level", left + kPanelWidth * 0.5f, bottom + 44.0f, kTextSize - 2.0f, kSoftText,
              0.5f);
    for (std::size_t s = 0; s < kReportSkills.size() && panel.interval; ++s) {
        const float dx = (static_cast<float>(s) - 1.5f) * kBarSpread;
        for (int level = 1; level <= kReportLevels; ++level) {
            const std::optional<Interval> i = panel.interval(report.cell(level, kReportSkills[s]));
            if (!i) continue;
            const float x = xOf(level) + dx;
            eng::Vec4 color = kSkillColors[s];
            color.w = 0.7f;
            line(p, {x, yOf(i->low)}, {x, yOf(i->high)}, 1.2f, color);
            line(p, {x - 3.0f, yOf(i->low)}, {x + 3.0f, yOf(i->low)}, 1.0f, color);
            line(p, {x - 3.0f, yOf(i->high)}, {x + 3.0f, yOf(i->high)}, 1.0f, color);
        }
    }
    for (std::size_t s = 0; s < kReportSkills.size(); ++s) {
        std::optional<eng::Vec2> last;
        for (int level = 1; level <= kReportLevels; ++level) {
            const std::optional<double> v = panel.value(report.cell(level, kReportSkills[s]));
            if (!v) {
                last.reset();
                continue;
            }
            const eng::Vec2 at{xOf(level), yOf(std::clamp(*v, 0.0, panel.top))};
            if (last) line(p, *last, at, 3.0f, kSkillColors[s]);
            dot(p, at, 4.5f, kSkillColors[s]);
            last = at;
        }
    }
}

std::optional<double> winRateOf(const DifficultyCell& c) {
    if (c.runs == 0) return std::nullopt;
    return c.winRate();
}
std::optional<Interval> winIntervalOf(const DifficultyCell& c) {
    if (c.runs == 0) return std::nullopt;
    return c.winInterval();
}
std::optional<double> starsOf(const DifficultyCell& c) {
    return c.meanStars();
}
std::optional<double> healthOf(const DifficultyCell& c) {
    return c.health;
}
std::optional<double> timeOf(const DifficultyCell& c) {
    return c.timeLeft;
}

} // namespace

bool writeDifficultyChart(const DifficultyReport& report, const std::string& file) {
    content::Painter p(kWidth, kHeight);
    p.fill([](eng::Vec2) { return -1.0f; }, kBackground);
    Text text;
    double longest = 0.0;
    for (int level = 1; level <= kReportLevels; ++level)
        for (BotSkill s : kReportSkills)
            longest = std::max(longest, report.cell(level, s).timeLeft.value_or(0.0));
    const double timeTop = std::max(60.0, std::ceil(longest / 60.0) * 60.0);
    const Panel panels[] = {
        {"Win rate (95 % interval)", 1.0, 0.25, winRateOf, winIntervalOf},
        {"Mean stars", 3.0, 1.0, starsOf},
        {"Health left in wins", 200.0, 50.0, healthOf},
        {"Seconds left in wins", timeTop, timeTop / 4.0, timeOf},
    };
    float left = kPanelLeft;
    for (const Panel& panel : panels) {
        drawPanel(p, text, report, panel, left);
        left += kPanelWidth + kPanelGap;
    }
    const std::string seeds = "seeds " + std::to_string(report.firstSeed()) + "-" +
                              std::to_string(report.lastSeed()) + ", at least " +
                              std::to_string(report.seedsPerCell()) + " runs per level and skill";
    text.draw(p, seeds, kWidth - 30.0f, kHeight - 22.0f, kTextSize, kSoftText, 1.0f);
    float x = kPanelLeft;
    const float y = kHeight - 22.0f;
    for (std::size_t s = 0; s < kReportSkills.size(); ++s) {
        line(p, {x, y - 6.0f}, {x + 28.0f, y - 6.0f}, 3.0f, kSkillColors[s]);
        dot(p, {x + 14.0f, y - 6.0f}, 4.5f, kSkillColors[s]);
        const std::string name(nameOf(kReportSkills[s]));
        text.draw(p, name, x + 38.0f, y, kTextSize, kText);
        x += 38.0f + text.width(name, kTextSize) + 40.0f;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    auto byteOf = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px) {
            const eng::Vec4 c = p.at(px, py);
            const std::size_t i = (static_cast<std::size_t>(py) * kWidth + px) * 4;
            rgba[i] = byteOf(c.x);
            rgba[i + 1] = byteOf(c.y);
            rgba[i + 2] = byteOf(c.z);
            rgba[i + 3] = 255;
        }
    return eng::writePng(file, kWidth, kHeight, rgba);
}

} // namespace app
