// Loads arbitrary bytes as a prefs file, then checks that whatever loaded saves and loads back
// unchanged and without complaint.

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool sameValue(const eng::PrefStore::Value& a, const eng::PrefStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// Removes the run's folders when the fuzzer exits.
struct WorkDir {
    fs::path path = fs::temp_directory_path() / ("fuzz_prefs_load-" + std::to_string(::getpid()));
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& workDir() {
    static const WorkDir dir;
    return dir.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::Log::setConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const fs::path in = workDir() / "in";
    const fs::path out = workDir() / "out";
    // Inputs that do not load are moved aside; start each run from clean folders.
    fs::remove_all(workDir());
    fs::create_directories(in);
    std::ofstream(in / eng::PrefStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const eng::PrefStore loaded(in / eng::PrefStore::kFileName);
    eng::PrefStore copy(out / eng::PrefStore::kFileName);
    // Through the readers: a value of the key's own type ignores the fallback.
    for (const auto& [key, value] : loaded.entries()) {
        if (loaded.getInt(key, 1) == loaded.getInt(key, 2)) copy.setInt(key, loaded.getInt(key));
        if (loaded.getFloat(key, 1.0f) == loaded.getFloat(key, 2.0f))
            copy.setFloat(key, loaded.getFloat(key));
        if (loaded.getString(key, "a") == loaded.getString(key, "b"))
            copy.setString(key, loaded.getString(key));
    }
    if (copy.entries().size() != loaded.entries().size() || !copy.save()) std::abort();

    eng::LogCapture log;
    const eng::PrefStore reloaded(out / eng::PrefStore::kFileName);
    if (!log.lines().empty() || reloaded.entries().size() != loaded.entries().size()) std::abort();
    for (const auto& [key, value] : loaded.entries())
        if (!sameValue(reloaded.entries().at(key), value)) std::abort();
    return 0;
}
