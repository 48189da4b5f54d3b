// Paints the site's pictures with the game's own texture code: the app icons and the logo of
// the loading page. Run at build time (under node): longshot_icons OUTPUT_DIR.

#include "content/assets/TextureRecipes.h"
#include "render/PngWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool write(const eng::Texture& t, const std::string& file) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(t.width() * t.height() * 4));
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            eng::Rgba8 p = t.pixel(x, y);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    return eng::writePng(file, t.width(), t.height(), rgba);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: longshot_icons OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    for (int size : {192, 512, 180})
        ok = write(*content::recipes::appIcon(size),
                   dir + "/icon-" + std::to_string(size) + ".png") &&
             ok;
    ok = write(*content::recipes::splashLogo(), dir + "/logo.png") && ok;
    return ok ? 0 : 1;
}
