#include "AtomicFile.h"
#include "PrefBackend.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace eng {
namespace {

constexpr std::string_view kCorruptTag = ".corrupt-";
constexpr int kMaxAsideNames = 1000;
// Far beyond any store the game writes; a bigger file is set aside rather than read.
constexpr std::size_t kMaxStoreBytes = std::size_t{1} << 30;

} // namespace

PrefFileBackend::PrefFileBackend(std::filesystem::path file) : file_(std::move(file)) {}

PrefBackend::Loaded PrefFileBackend::load() {
    removeStaleTemps(file_);
    Loaded out;
    const FileRead read = readRegularFile(file_, out.bytes, kMaxStoreBytes);
    switch (read.status) {
    case FileRead::Status::Ok:
        out.status = Loaded::Status::Ok;
        break;
    case FileRead::Status::Missing:
        out.status = Loaded::Status::Missing;
        break;
    case FileRead::Status::Failed:
        out.status = Loaded::Status::Unreadable;
        out.error = read.error;
        break;
    }
    return out;
}

std::string PrefFileBackend::save(std::string_view bytes) {
    return replaceFileAtomically(file_, bytes);
}

PrefBackend::SetAside PrefFileBackend::setAside() {
    // The bytes are what matters: a link's target goes aside and the link is left to dangle, so
    // the next save writes a fresh file where the old one was.
    const std::filesystem::path target = followLinks(file_);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = target.string() + std::string(kCorruptTag) + stamp;
    int error = 0;
    for (int n = 0; n < kMaxAsideNames; ++n) {
        const std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
        // A no-replace rename never overwrites an older aside file.
#ifdef RENAME_NOREPLACE
        int moved =
            ::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE);
#else
        errno = ENOSYS; // the browser's file system has no such call
        int moved = -1;
#endif
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // The file system has no no-replace rename: look first.
            error = EEXIST;
            if (::access(aside.c_str(), F_OK) == 0) continue;
            moved = ::rename(target.c_str(), aside.c_str());
        }
        if (moved == 0) return {true, "\"" + aside + "\"", {}};
        error = errno;
        if (error != EEXIST) break;
    }
    return {false, {}, std::strerror(error)};
}

std::string PrefFileBackend::describe() const {
    return "\"" + file_.string() + "\"";
}

} // namespace eng
