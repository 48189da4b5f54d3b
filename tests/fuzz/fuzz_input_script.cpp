// Arbitrary bytes as an input script: the parser either accepts them or names a line; it must
// never crash, hang or accept a script whose actions break their own rules.

#include "app/InputScript.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    app::ScriptParseResult r = app::parseInputScript(text);
    if (!r.ok() && (!r.actions.empty() || r.error.rfind("line ", 0) != 0)) std::abort();
    double last = 0.0;
    for (const auto& a : r.actions) {
        if (a.at < last || a.at < 0.0 || a.line < 1) std::abort();
        last = a.at;
    }
    return 0;
}
