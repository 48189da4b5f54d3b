#include "WebShare.h"

#include "platform/core/Log.h"

#include <emscripten.h>

namespace app {

std::string shareRunLink(const std::string& bytes) {
    const bool sheet = EM_ASM_INT({ return Module.longshotHost.shareRun($0, $1) ? 1 : 0; },
                                  bytes.data(), bytes.size());
    eng::Log::info(sheet ? "Run link handed to the share sheet" : "Run link copied");
    return sheet ? kLinkShared : kLinkCopied;
}

void keepRunLink(const std::string& bytes) {
    EM_ASM({ Module.longshotHost.keepRunLink($0, $1); }, bytes.data(), bytes.size());
}

} // namespace app
