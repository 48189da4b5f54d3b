#include "FontAtlas.h"

#include "SpriteBatch.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace eng {

namespace {

constexpr int kPageSize = 2048;
// Smaller text is baked at this size and scaled down.
constexpr int kMinBake = 6;
constexpr int kMaxBake = 128; // larger text scales this size up
// A gap between glyphs, so that linear filtering does not pick up a neighbour's edge.
constexpr int kPadding = 1;
constexpr char32_t kFallback = U'?';

// Latin-1 covers the game's words; a few typographic marks, arrows and the difficulty pips
// (open and filled circles) beside it.
constexpr int kExtraCodePoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                    0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192,
                                    0x2193, 0x25B6, 0x25CB, 0x25CF, 0x2713, 0x2715};
constexpr int kAsciiFirst = 32, kAsciiCount = 95;
constexpr int kLatinFirst = 160, kLatinCount = 96;
constexpr int kExtraCount = static_cast<int>(std::size(kExtraCodePoints));
constexpr int kGlyphCount = kAsciiCount + kLatinCount + kExtraCount;

// Position of a code point in Sized::glyphs, or -1 when it is not baked. ASCII takes 0 to 94,
// Latin-1 95 to 190 and the extras follow from 191: U+00E9 (233) gives 95 + 233 - 160 = 168. The
// order must match the ranges in pack.
int glyphIndex(char32_t cp) {
    int c = static_cast<int>(cp);
    if (c >= kAsciiFirst && c < kAsciiFirst + kAsciiCount) return c - kAsciiFirst;
    if (c >= kLatinFirst && c < kLatinFirst + kLatinCount) return kAsciiCount + c - kLatinFirst;
    for (int i = 0; i < kExtraCount; ++i)
        if (kExtraCodePoints[i] == c) return kAsciiCount + kLatinCount + i;
    return -1;
}

} // namespace

struct FontAtlas::Page {
    std::vector<unsigned char> pixels = std::vector<unsigned char>(kPageSize * kPageSize, 0);
    stbtt_pack_context context{};
    GLuint texture = 0;
    bool open = false;
    // Rows packed since the last upload, [dirtyTop, dirtyBottom): only those go up again.
    int dirtyTop = kPageSize, dirtyBottom = 0;
    void markRows(int top, int bottom) {
        dirtyTop = std::max(0, std::min(dirtyTop, top - kPadding));
        dirtyBottom = std::min(kPageSize, std::max(dirtyBottom, bottom + kPadding));
    }
    bool dirty() const { return dirtyTop < dirtyBottom; }
    ~Page() {
        if (open) stbtt_PackEnd(&context);
        if (texture) glDeleteTextures(1, &texture);
    }
};

// One face baked at one pixel size. A failed bake is kept too, with ok false, so that it is not
// tried again.
struct FontAtlas::Sized {
    int pixels = 0;
    Page* page = nullptr;
    std::array<stbtt_packedchar, kGlyphCount> glyphs{};
    float ascent = 0.0f, lineGap = 0.0f, lineHeight = 0.0f;
    bool ok = false;
};

struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::vector<std::unique_ptr<Sized>> sizes;
};

FontAtlas::FontAtlas() = default;
// Defined here, where Page, Sized and Face are complete types and can be destroyed.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::init() {
    bool all = true;
    const char* files[2] = {kRegularFile, kBoldFile};
    for (int i = 0; i < 2; ++i) {
        std::string path = std::string(kFontDir) + files[i];
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        auto face = std::make_unique<Face>();
        if (data.empty() || !stbtt_InitFont(&face->info, data.data(), 0)) {
            Log::error("Font " + path + " is missing or unreadable; its text is not drawn");
            all = false;
            // One bad file does not stop the loop: the other face stays usable although init
            // returns false.
            faces_[static_cast<std::size_t>(i)].reset();
            continue;
        }
        face->data = std::move(data);
        // stbtt_fontinfo points into data; the vector's buffer moved with it, so init again.
        stbtt_InitFont(&face->info, face->data.data(), 0);
        faces_[static_cast<std::size_t>(i)] = std::move(face);
    }
    return all;
}

FontAtlas::Sized* FontAtlas::sized(FontFace which, float size, float pixelScale) {
    Face* face = faces_[which == FontFace::Bold ? 1 : 0].get();
    // Written as negated comparisons so that NaN is turned away as well.
    if (!face || !(size > 0.0f) || !(pixelScale > 0.0f)) return nullptr;
    // Size 20 at a pixel scale of 1.25 bakes 25 pixels. Sizes that round to the same number share
    // one bake.
    int px = std::clamp(static_cast<int>(std::lround(size * pixelScale)), kMinBake, kMaxBake);
    for (auto& s : face->sizes)
        if (s->pixels == px) return s->ok ? s.get() : nullptr;
    auto s = std::make_unique<Sized>();
    s->pixels = px;
    s->ok = pack(*face, *s);
    // Taken before the move below; only ownership moves, so the pointer stays valid.
    Sized* out = s->ok ? s.get() : nullptr;
    face->sizes.push_back(std::move(s));
    return out;
}

bool FontAtlas::pack(Face& face, Sized& s) {
    stbtt_pack_range ranges[3] = {};
    ranges[0] = {
        static_cast<float>(s.pixels), kAsciiFirst, nullptr, kAsciiCount, s.glyphs.data(), 0, 0};
    ranges[1] = {static_cast<float>(s.pixels),  kLatinFirst, nullptr, kLatinCount,
                 s.glyphs.data() + kAsciiCount, 0,           0};
    ranges[2] = {static_cast<float>(s.pixels),
                 0,
                 const_cast<int*>(kExtraCodePoints),
                 kExtraCount,
                 s.glyphs.data() + kAsciiCount + kLatinCount,
                 0,
                 0};
    // Try the newest page, then a fresh one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 1 || pages_.empty()) {
            auto page = std::make_unique<Page>();
            if (!stbtt_PackBegin(&page->context, page->pixels.data(), kPageSize, kPageSize, 0,
                                 kPadding, nullptr))
                return false;
            page->open = true;
            stbtt_PackSetSkipMissingCodepoints(&page->context, 1);
            pages_.push_back(std::move(page));
        }
        Page& page = *pages_.back();
        if (stbtt_PackFontRanges(&page.context, face.data.data(), 0, ranges, 3)) {
            s.page = &page;
            for (const stbtt_packedchar& g : s.glyphs)
                if (g.y1 > g.y0) page.markRows(g.y0, g.y1);
            float scale = stbtt_ScaleForPixelHeight(&face.info, static_cast<float>(s.pixels));
            int ascent = 0, descent = 0, gap = 0;
            stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
            s.ascent = static_cast<float>(ascent) * scale;
            s.lineHeight = static_cast<float>(ascent - descent + gap) * scale;
            return true;
        }
    }
    Log::error("Font atlas: no room for text of " + std::to_string(s.pixels) + " pixels");
    return false;
}

float FontAtlas::measure(FontFace face, float size, std::string_view text, float pixelScale) {
    Sized* s = sized(face, size, pixelScale);
    if (!s) return 0.0f;
    // Advances are in baked pixels; size 20 baked at 40 gives a factor of 0.5 back to reference
    // pixels.
    float toRef = size / static_cast<float>(s->pixels);
    float width = 0.0f;
    for (std::size_t pos = 0; pos < text.size();) {
        int g = glyphIndex(nextCodePoint(text, pos));
        // Unknown characters take the width of the question mark that draw puts in their place, so
        // measured and drawn text agree.
        if (g < 0) g = glyphIndex(kFallback);
        width += s->glyphs[static_cast<std::size_t>(g)].xadvance;
    }
    return width * toRef;
}

float FontAtlas::lineHeight(FontFace face, float size, float pixelScale) {
    Sized* s = sized(face, size, pixelScale);
    return s ? s->lineHeight * size / static_cast<float>(s->pixels) : 0.0f;
}

float FontAtlas::ascent(FontFace face, float size, float pixelScale) {
    Sized* s = sized(face, size, pixelScale);
    return s ? s->ascent * size / static_cast<float>(s->pixels) : 0.0f;
}

void FontAtlas::draw(SpriteBatch& batch, FontFace face, float size, std::string_view text,
                     Vec2 topLeft, const Vec4& color) {
    Sized* s = sized(face, size, batch.pixelScale());
    if (!s || color.w <= 0.0f) return;
    Page& page = *s->page;
    if (!page.texture) {
        glGenTextures(1, &page.texture);
        glBindTexture(GL_TEXTURE_2D, page.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#ifdef __EMSCRIPTEN__
        // WebGL2 has no swizzle: the page goes up as white with the coverage in alpha.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
#else
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     nullptr);
#endif
        // Only packed rows are ever sampled (a glyph's padding included): the rest of the
        // page may stay as the context made it.
    }
    if (page.dirty()) {
        // A new size fills a band of the page: a whole page each time is megabytes a frame.
        glBindTexture(GL_TEXTURE_2D, page.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const int rows = page.dirtyBottom - page.dirtyTop;
        const unsigned char* band =
            page.pixels.data() + static_cast<std::size_t>(page.dirtyTop) * kPageSize;
#ifdef __EMSCRIPTEN__
        const std::size_t count = static_cast<std::size_t>(rows) * kPageSize;
        std::vector<std::uint8_t> rgba(count * 4, 255);
        for (std::size_t i = 0; i < count; ++i)
            rgba[i * 4 + 3] = band[i];
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyTop, kPageSize, rows, GL_RGBA,
                        GL_UNSIGNED_BYTE, rgba.data());
#else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyTop, kPageSize, rows, GL_RED,
                        GL_UNSIGNED_BYTE, band);
#endif
        page.dirtyTop = kPageSize;
        page.dirtyBottom = 0;
    }
    // Glyphs are placed in baked pixels, then mapped back to reference pixels.
    float toRef = size / static_cast<float>(s->pixels);
    float penX = 0.0f, baseline = s->ascent;
    Vec2 origin = topLeft * (1.0f / toRef);
    origin = {std::round(origin.x), std::round(origin.y)};
    for (std::size_t pos = 0; pos < text.size();) {
        int g = glyphIndex(nextCodePoint(text, pos));
        if (g < 0) g = glyphIndex(kFallback);
        stbtt_aligned_quad q;
        float y = baseline;
        stbtt_GetPackedQuad(s->glyphs.data(), kPageSize, kPageSize, g, &penX, &y, &q, 1);
        if (q.x1 <= q.x0) continue; // space
        Rect r{(origin.x + q.x0) * toRef, (origin.y + q.y0) * toRef, (q.x1 - q.x0) * toRef,
               (q.y1 - q.y0) * toRef};
        batch.image(r, page.texture, color, {q.s0, q.t0}, {q.s1, q.t1});
    }
}

// Counts failed bakes as well, because sized keeps them in the list.
int FontAtlas::packedSizes() const {
    int n = 0;
    for (const auto& f : faces_)
        if (f) n += static_cast<int>(f->sizes.size());
    return n;
}

// Reads one UTF-8 character and moves pos past it. The caller must ensure that pos is inside the
// text; at least one byte is consumed, so a loop over the text ends.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos++);
    if (b0 < 0x80) return b0;
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return U'\uFFFD';
    // Keeps the lead byte's payload bits. For E2 9C 95, two bytes follow and the mask is 0x0F: 0x2
    // grows to 0x9C and then to 0x2715.
    char32_t cp = b0 & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // A cut or broken sequence yields the replacement character. The offending byte is not
        // consumed, so the next call starts with it.
        if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return U'\uFFFD';
        cp = (cp << 6) | (byte(pos++) & 0x3F);
    }
    return cp;
}

} // namespace eng
