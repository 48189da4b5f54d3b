#include "WebPrefBackend.h"

#include <cstdlib>
#include <emscripten.h>
#include <sstream>

namespace app {
namespace {

// What the page's reading of the entry gave: 0 a store, 1 nothing yet, 2 a damaged entry, 3 no
// database to read, 4 a store the page fetched in its place (prefs=URL). The bytes (or why not) in
// memory the caller frees.
EM_JS(char*, pageStoreLoaded, (int* status, int* size), {
    var got = Module.longshotStore.loaded();
    var codes = {ok : 0, missing : 1, damaged : 2, closed : 3, seeded : 4};
    HEAP32[status >> 2] = codes[got.status];
    var bytes = got.bytes || new TextEncoder().encode(got.why);
    var ptr = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, ptr);
    HEAP32[size >> 2] = bytes.length;
    return ptr;
});

// Empty (null) when the page took the bytes, else why not, in memory the caller frees.
EM_JS(char*, pageStoreSave, (const char* bytes, int size), {
    var why = Module.longshotStore.save(HEAPU8.subarray(bytes, bytes + size));
    return why ? Module.longshotStore.cString(why) : 0;
});

EM_JS(char*, pageStoreFailures, (), {
    var lines = Module.longshotStore.takeFailures();
    return lines ? Module.longshotStore.cString(lines) : 0;
});

EM_JS(int, pageStoreStoredSince, (), { return Module.longshotStore.takeStored() ? 1 : 0; });

EM_JS(char*, pageStoreSetAside, (), {
    var aside = Module.longshotStore.setAside();
    return aside ? Module.longshotStore.cString(aside) : 0;
});

EM_JS(char*, pageStoreName, (),
      { return Module.longshotStore.cString(Module.longshotStore.describe()); });

std::string taken(char* text) {
    if (text == nullptr) return {};
    std::string out(text);
    std::free(text);
    return out;
}

} // namespace

eng::PrefBackend::Loaded WebPrefBackend::load(const WholeCheck&) {
    int status = 1, size = 0;
    char* bytes = pageStoreLoaded(&status, &size);
    Loaded out;
    std::string text(bytes, static_cast<std::size_t>(size));
    std::free(bytes);
    switch (status) {
    case 0:
    case 4:
        out.status = Loaded::Status::Ok;
        out.bytes = std::move(text);
        out.stored = status == 0;
        break;
    case 2:
        out.status = Loaded::Status::Unreadable;
        out.error = std::move(text);
        break;
    case 3:
        out.status = Loaded::Status::NotAStore;
        out.error = std::move(text);
        break;
    default:
        out.status = Loaded::Status::Missing;
        break;
    }
    return out;
}

eng::SaveFailure WebPrefBackend::save(std::string_view bytes) {
    std::string why = taken(pageStoreSave(bytes.data(), static_cast<int>(bytes.size())));
    if (why.empty()) return {};
    return {std::move(why), std::string(eng::kSaveNotice)};
}

std::vector<eng::SaveFailure> WebPrefBackend::lostSaves() {
    std::vector<eng::SaveFailure> lost;
    std::istringstream lines(taken(pageStoreFailures()));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        lost.push_back({line.substr(tab + 1), line.substr(0, tab)});
    }
    return lost;
}

bool WebPrefBackend::storedSince() {
    return pageStoreStoredSince() != 0;
}

eng::PrefBackend::SetAside WebPrefBackend::setAside() {
    std::string aside = taken(pageStoreSetAside());
    if (aside.empty()) return {false, {}, "the browser's database refused"};
    return {true, "\"" + aside + "\"", {}};
}

std::string WebPrefBackend::describe() const {
    return taken(pageStoreName());
}

} // namespace app
