// longshot_sheet OUT COLUMNS SCALE IN...: lays the game's screenshots out as one contact sheet,
// in the order given, row by row, each shrunk to 1/SCALE by averaging SCALE x SCALE pixels. For
// scripts/screenshots (the eight levels side by side).

#define STB_IMAGE_IMPLEMENTATION
#include "render/PngWriter.h"

#include <cstdio>
#include <stb_image.h>
#include <string>
#include <vector>

namespace {

constexpr int kGap = 4; // pixels of black between pictures

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

bool load(const char* file, Picture& p) {
    int channels = 0;
    unsigned char* data = stbi_load(file, &p.width, &p.height, &channels, 3);
    if (!data) return false;
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: longshot_sheet OUT COLUMNS SCALE IN...\n");
        return 2;
    }
    const int columns = std::stoi(argv[2]), scale = std::stoi(argv[3]);
    if (columns < 1 || scale < 1) {
        std::fprintf(stderr, "longshot_sheet: COLUMNS and SCALE must be 1 or more\n");
        return 2;
    }
    std::vector<Picture> pictures(static_cast<std::size_t>(argc - 4));
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (!load(argv[4 + i], pictures[i]) || pictures[i].width != pictures[0].width ||
            pictures[i].height != pictures[0].height) {
            std::fprintf(stderr, "longshot_sheet: %s is missing, unreadable or of another size\n",
                         argv[4 + i]);
            return 1;
        }
    const int w = pictures[0].width / scale, h = pictures[0].height / scale;
    const int count = static_cast<int>(pictures.size());
    const int rows = (count + columns - 1) / columns;
    const int sheetW = columns * w + (columns - 1) * kGap, sheetH = rows * h + (rows - 1) * kGap;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(sheetW) * sheetH * 4, 0);
    for (std::size_t i = 0; i < out.size(); i += 4)
        out[i + 3] = 255;
    for (int n = 0; n < count; ++n) {
        const Picture& p = pictures[static_cast<std::size_t>(n)];
        const int ox = (n % columns) * (w + kGap), oy = (n / columns) * (h + kGap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            sum += p.rgb[(static_cast<std::size_t>(y * scale + dy) * p.width +
                                          static_cast<std::size_t>(x * scale + dx)) *
                                             3 +
                                         static_cast<std::size_t>(c)];
                    out[(static_cast<std::size_t>(oy + y) * sheetW +
                         static_cast<std::size_t>(ox + x)) *
                            4 +
                        static_cast<std::size_t>(c)] =
                        static_cast<std::uint8_t>(sum / (scale * scale));
                }
    }
    return eng::writePng(argv[1], sheetW, sheetH, out) ? 0 : 1;
}
