#pragma once
// Text from DejaVu Sans and Sans Bold: glyphs are packed on demand, per face and pixel size,
// into alpha atlas pages (stb_truetype), and drawn as quads through a SpriteBatch. A size is
// packed once; drawing allocates nothing after that.

#include "Gl.h"
#include "platform/core/MathUtil.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SpriteBatch;

enum class FontFace { Regular, Bold };

class FontAtlas {
  public:
    /// Where the DejaVu files are looked for.
    static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Reads the font files; false (one log line) when a face is missing, whose text is then
    /// not drawn.
    bool init();

    /// Width of one line of text in reference pixels at `size` reference pixels, drawn at
    /// `pixelScale` screen pixels per reference pixel.
    float measure(FontFace face, float size, std::string_view text, float pixelScale = 1.0f);
    /// Distance between baselines, reference pixels.
    float lineHeight(FontFace face, float size, float pixelScale = 1.0f);
    /// Height of the font's ascent above the baseline, reference pixels.
    float ascent(FontFace face, float size, float pixelScale = 1.0f);
    /// Draws one line with its top-left corner at `topLeft` (reference pixels).
    void draw(SpriteBatch& batch, FontFace face, float size, std::string_view text, Vec2 topLeft,
              const Vec4& color);

    /// Number of packed (face, size) pairs, for tests.
    int packedSizes() const;

  private:
    struct Sized;
    struct Page;
    struct Face;
    Sized* sized(FontFace face, float size, float pixelScale);
    bool pack(Face& face, Sized& s);

    std::array<std::unique_ptr<Face>, 2> faces_;
    std::vector<std::unique_ptr<Page>> pages_;
};

/// Next code point of UTF-8 text at `pos` (moved past it); U+FFFD for a malformed sequence.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

} // namespace eng
