#include "WebDownload.h"

#include "platform/core/Log.h"

#include <emscripten.h>

namespace app {

std::string offerDownload(const std::string& name, const std::string& bytes) {
    EM_ASM({ Module.longshotHost.download(UTF8ToString($0), $1, $2); }, name.c_str(), bytes.data(),
           bytes.size());
    eng::Log::info("Offered the download " + name);
    return name;
}

} // namespace app
