#include "AtomicFile.h"
#include "PendingFileWriter.h"
#include "PrefBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCorruptTag = ".corrupt-";
constexpr int kMaxAsideNames = 1000;
// Far beyond any store the game writes; a bigger file is set aside rather than read.
constexpr std::size_t kMaxStoreBytes = std::size_t{1} << 30;

} // namespace

PrefFileBackend::PrefFileBackend(fs::path file) : file_(std::move(file)) {}

PrefFileBackend::~PrefFileBackend() = default;

PrefBackend::Loaded PrefFileBackend::load(const WholeCheck& whole) {
    // A store opened twice in one process reads what the other opening saved.
    PendingFileWriter::flushWriterOf(file_);
    removeStaleTemps(file_);
    Loaded out;
    if (takeLeftovers(whole, out)) return out;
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

bool PrefFileBackend::takeLeftovers(const WholeCheck& whole, Loaded& out) {
    const fs::path target = followLinks(file_);
    const std::string prefix(kPrefsLogPrefix);
    bool taken = false;
    // Newest first: the pending file came after the claimed one, both after the file itself.
    for (const fs::path& leftover :
         {PendingFileWriter::pendingOf(target), PendingFileWriter::claimedOf(target)}) {
        std::string bytes;
        const FileRead read = readRegularFile(leftover, bytes, kMaxStoreBytes);
        if (read.status == FileRead::Status::Missing) continue;
        const std::string name = "\"" + leftover.string() + "\"";
        if (taken) {
            std::error_code ec;
            fs::remove(leftover, ec);
            Log::info(prefix + "removed " + name + ", a save older than the one taken");
            continue;
        }
        const std::string why = read.status == FileRead::Status::Failed ? read.error : whole(bytes);
        if (!why.empty()) {
            // A power cut may leave an unflushed pending file short or empty: the file stays.
            std::error_code ec;
            fs::remove(leftover, ec);
            Log::warning(prefix + (ec ? "could not remove " : "removed ") + name +
                         ", a save cut short (" + why + ")" + (ec ? ": " + ec.message() : ""));
            continue;
        }
        taken = true;
        out.status = Loaded::Status::Ok;
        out.bytes = std::move(bytes);
        if (std::string error = commitFile(leftover, target); error.empty())
            Log::info(prefix + "finished a save that the last run left in " + name + ": it is " +
                      describe() + " now");
        else
            Log::warning(prefix + "loaded the save that the last run left in " + name +
                         " but could not make it " + describe() + " (" + error +
                         "); it stays where it is");
    }
    return taken;
}

std::string PrefFileBackend::save(std::string_view bytes) {
    if (!kHasThreads) return replaceFileAtomically(file_, bytes);
    if (!writer_) writer_ = PendingFileWriter::of(file_);
    return writer_->write(bytes);
}

void PrefFileBackend::flush() {
    if (writer_) writer_->flush();
}

std::vector<std::string> PrefFileBackend::lateFailures() {
    return writer_ ? writer_->takeFailures() : std::vector<std::string>{};
}

PrefBackend::SetAside PrefFileBackend::setAside() {
    // The bytes are what matters: a link's target goes aside and the link is left to dangle, so
    // the next save writes a fresh file where the old one was.
    const fs::path target = followLinks(file_);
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
