#include "TextForm.h"

#include "platform/core/FloatChars.h"

namespace textform {

std::string number(float value) {
    char buffer[32];
    return std::string(buffer, eng::floatToChars(buffer, buffer + sizeof buffer, value));
}

std::string vector(const eng::Vec3& v) {
    return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")";
}

} // namespace textform
