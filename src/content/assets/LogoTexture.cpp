// The splash logo: the title set in DejaVu Sans Bold over an amber rule that holds a small
// reticle. This file compiles its own private copy of the font rasteriser (internal linkage),
// so it links beside the renderer's without a clash.

#include "Painter.h"
#include "TextureRecipes.h"
#include "levelplay/Palette.h"
#include "platform/core/Log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <fstream>
#include <stb_truetype.h>
#include <string>
#include <vector>

namespace content::recipes {
namespace {

// Keep this to ASCII: each char is passed to the font as a whole code point.
constexpr const char* kTitle = "LONGSHOT";
constexpr const char* kTitleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kWidth = 1024;
constexpr int kHeight = 256;
// A whole number, because glyphs are rasterised with no vertical subpixel shift and this value is
// cut to an int when they are placed.
constexpr float kBaseline = 150.0f;
constexpr float kRuleY = 196.0f;
// In pixels and not scaled with the font.
constexpr float kLetterSpacing = 10.0f;
constexpr float kEmPixels = 168.0f; // capitals about 122 pixels tall
constexpr eng::Vec4 kLetters = eng::colorFromHex(0xf4efe6);

// Returns an empty vector for every failure, including an empty file, so the caller has a single
// case to test.
std::vector<unsigned char> readFile(const char* path) {
    // Opening at the end lets tellg report the size; the seek back to 0 must come before the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamsize size = in.tellg();
    if (size <= 0) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return bytes;
}

// Sets the title centred; returns its width in pixels, or 0 when the font cannot be read.
float drawTitle(Painter& p) {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so the buffer must
    // outlive every use of info.
    const std::vector<unsigned char> font = readFile(kTitleFont);
    stbtt_fontinfo info;
    // The empty test has to come first, since the font offset lookup reads from the data.
    if (font.empty() ||
        !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        eng::Log::error(std::string("Font ") + kTitleFont +
                        " is missing or unreadable; the splash logo shows no title");
        return 0.0f;
    }
    const std::string title = kTitle;
    // Measures the line with the same advance, kerning and spacing as the drawing loop below.
    // Change both together or the title is no longer centred. Spacing and kerning apply only
    // between letters, so the last letter adds just its advance.
    auto widthAt = [&](float scale) {
        float w = 0.0f;
        for (std::size_t i = 0; i < title.size(); ++i) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, title[i], &advance, &bearing);
            w += static_cast<float>(advance) * scale +
                 (i + 1 < title.size() ? kLetterSpacing : 0.0f);
            if (i + 1 < title.size())
                w += static_cast<float>(
                         stbtt_GetCodepointKernAdvance(&info, title[i], title[i + 1])) *
                     scale;
        }
        return w;
    };
    float scale = stbtt_ScaleForMappingEmToPixels(&info, kEmPixels);
    // 1024 - 64 = 960 pixels. A title that is wider at the wanted size is scaled down; a narrower
    // one keeps its size.
    const float room = static_cast<float>(kWidth) - 64.0f;
    if (widthAt(scale) > room) scale *= room / widthAt(scale);
    const float width = widthAt(scale);
    float x = (static_cast<float>(kWidth) - width) * 0.5f;
    std::vector<unsigned char> glyph;
    for (std::size_t i = 0; i < title.size(); ++i) {
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, title[i], &advance, &bearing);
        // Splits the pen position into a whole pixel and a fraction. At x = 100.4 the rasteriser
        // gets a shift of 0.4 and the bitmap is placed from pixel 100, so letter gaps stay even
        // instead of snapping to pixels.
        const float shift = x - std::floor(x);
        // The box and the bitmap call must get the same scale and shift, or the glyph would not
        // match the buffer sized from this box.
        stbtt_GetCodepointBitmapBoxSubpixel(&info, title[i], scale, scale, shift, 0.0f, &x0, &y0,
                                            &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // A glyph without an outline, such as a space, has an empty box and only moves the pen.
        if (gw > 0 && gh > 0) {
            glyph.assign(static_cast<std::size_t>(gw * gh), 0);
            stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), gw, gh, gw, scale, scale, shift,
                                              0.0f, title[i]);
            // x0 is measured from the pen and already contains the left bearing, so bearing is not
            // added. Rows count downwards and y0 is negative above the baseline: -122 puts the top
            // row at 28.
            const int ox = static_cast<int>(std::floor(x)) + x0;
            const int oy = static_cast<int>(kBaseline) + y0;
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx) {
                    const unsigned char v = glyph[static_cast<std::size_t>(gy * gw + gx)];
                    if (v) p.blend(ox + gx, oy + gy, kLetters, static_cast<float>(v) / 255.0f);
                }
        }
        x += static_cast<float>(advance) * scale + kLetterSpacing;
        if (i + 1 < title.size())
            x += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, title[i], title[i + 1])) *
                 scale;
    }
    return width;
}

} // namespace

eng::TexturePtr splashLogo() {
    Painter p(kWidth, kHeight);
    const float titleWidth = drawTitle(p);
    // Without a title the rule still gets drawn, 640 pixels wide, so the logo is never blank.
    // Otherwise it matches the measured width of the title.
    const float half = (titleWidth > 0.0f ? titleWidth : 640.0f) * 0.5f;
    const eng::Vec2 mid(static_cast<float>(kWidth) * 0.5f, kRuleY);
    // The rule runs out from a reticle in the middle, as seen through the scope.
    const float gap = 44.0f;
    // With the fallback width, half is 320 and the two pieces run from 192 to 468 and from 556 to
    // 832, leaving the middle free for the reticle.
    const eng::Vec2 l0 = mid - eng::Vec2(half, 0), l1 = mid - eng::Vec2(gap, 0);
    const eng::Vec2 r0 = mid + eng::Vec2(gap, 0), r1 = mid + eng::Vec2(half, 0);
    p.fillIn(
        l0 - eng::Vec2(4), r1 + eng::Vec2(4),
        [&](eng::Vec2 q) {
            // The smaller of two distances describes the union of the shapes, so both pieces are
            // painted in one pass.
            return std::min(sdf::segment(q, l0, l1, 5.0f), sdf::segment(q, r0, r1, 5.0f));
        },
        Palette::kAmber);
    // Each tick runs from 10 to 34 pixels off the centre, crossing the ring at 24 and ending 10
    // pixels short of the rule. The upper one ends at y = 162, below the title's baseline at 150.
    const eng::Vec2 ticks[4][2] = {{mid - eng::Vec2(0, 34), mid - eng::Vec2(0, 10)},
                                   {mid + eng::Vec2(0, 10), mid + eng::Vec2(0, 34)},
                                   {mid - eng::Vec2(34, 0), mid - eng::Vec2(10, 0)},
                                   {mid + eng::Vec2(10, 0), mid + eng::Vec2(34, 0)}};
    p.fillIn(
        mid - eng::Vec2(38), mid + eng::Vec2(38),
        [&](eng::Vec2 q) {
            float d = std::min(sdf::ring(q, mid, 24.0f, 5.0f), sdf::circle(q, mid, 3.0f));
            for (const auto& t : ticks)
                d = std::min(d, sdf::segment(q, t[0], t[1], 4.0f));
            return d;
        },
        Palette::kAmber);
    return p.toTexture("SplashLogo");
}

} // namespace content::recipes
