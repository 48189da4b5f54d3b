#pragma once
// The plain text forms of numbers and vectors in the enemies' debug log lines.

#include "platform/core/MathUtil.h"

#include <string>

namespace textform {

/// Shortest decimal text that reads back as the same float ("12", "3.6055512").
std::string number(float value);
/// "(x, y, z)" with each component in its shortest text.
std::string vector(const eng::Vec3& v);

} // namespace textform
