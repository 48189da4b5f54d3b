#pragma once
// The shaders are written once, in GLSL 3.30 core; the browser's WebGL2 wants GLSL ES 3.00.
// The two differ for our programs only in the version line and the default precisions.

#include <string>
#include <string_view>

namespace eng {

/// `source` with its "#version" line replaced by GLSL ES 3.00 and high default precisions
/// (a source without a version line gets them in front).
std::string toGlslEs300(std::string_view source);

/// `source` as the current context's shading language wants it: unchanged on the desktop,
/// the ES 3.00 variant in the browser.
std::string glslForThisContext(const char* source);

} // namespace eng
