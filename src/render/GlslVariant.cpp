#include "GlslVariant.h"

namespace eng {

std::string toGlslEs300(std::string_view source) {
    constexpr std::string_view kHeader = "#version 300 es\n"
                                         "precision highp float;\n"
                                         "precision highp int;\n"
                                         "precision highp sampler2D;\n"
                                         "precision highp sampler2DShadow;\n";
    std::size_t start = source.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && source.substr(start, 8) == "#version") {
        std::size_t end = source.find('\n', start);
        source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    }
    std::string out(kHeader);
    out += source;
    return out;
}

std::string glslForThisContext(const char* source) {
#ifdef __EMSCRIPTEN__
    return toGlslEs300(source);
#else
    return source;
#endif
}

} // namespace eng
