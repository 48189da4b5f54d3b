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

// What the player reads for a failed save, by the errno that failed it.
std::string noticeFor(int code) {
    const std::string head(kSaveNotice);
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return head + ": the disk is full";
    case EROFS:
    case EACCES:
    case EPERM:
        return head + ": the data folder is read-only";
    default:
        return head;
    }
}

} // namespace

PrefFileBackend::PrefFileBackend(fs::path file) : file_(std::move(file)) {}

PrefFileBackend::~PrefFileBackend() = default;

PrefBackend::Loaded PrefFileBackend::load(const WholeCheck& whole) {
    Loaded out;
    const StoreFile place = resolveStoreFile(file_);
    if (place.kind == StoreFile::Kind::NotAStore) {
        out.status = Loaded::Status::NotAStore;
        out.error = place.why;
        return out;
    }
    // A store opened twice in one process reads what the other opening saved.
    PendingFileWriter::flushWriterOf(file_);
    removeStaleTemps(place.target);
    if (takeLeftovers(place.target, whole, out)) return out;
    const FileRead read = readRegularFile(place.target, out.bytes, kMaxStoreBytes, true);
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

bool PrefFileBackend::takeLeftovers(const fs::path& target, const WholeCheck& whole, Loaded& out) {
    const std::string prefix(kPrefsLogPrefix);
    bool taken = false;
    // Newest first: the pending file came after the claimed one, both after the file itself.
    for (const fs::path& leftover :
         {PendingFileWriter::pendingOf(target), PendingFileWriter::claimedOf(target)}) {
        const std::string name = "\"" + leftover.string() + "\"";
        // Only a regular file under the name is a save of ours; a link goes, never its target.
        if (const std::string kind = foreignKind(leftover); !kind.empty()) {
            std::error_code ec;
            fs::remove(leftover, ec);
            Log::warning(prefix + (ec ? "could not remove " : "removed ") + name + ": " + kind +
                         ", not a save" + (ec ? " (" + ec.message() + ")" : ""));
            continue;
        }
        std::string bytes;
        const FileRead read = readRegularFile(leftover, bytes, kMaxStoreBytes, true);
        if (read.status == FileRead::Status::Missing) continue;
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

SaveFailure PrefFileBackend::save(std::string_view bytes) {
    // Looked at again on every save: a link may have been changed since the start.
    const StoreFile place = resolveStoreFile(file_);
    if (place.kind == StoreFile::Kind::NotAStore)
        return {describe() + " is " + place.why + ", not a store", std::string(kSaveNotice)};
    int code = 0;
    std::string error;
    if (!kHasThreads) {
        error = replaceFileAtomically(place.target, bytes, &code);
    } else {
        if (!writer_) writer_ = PendingFileWriter::of(file_);
        error = writer_->write(bytes, &code);
    }
    if (error.empty()) return {};
    return {std::move(error), noticeFor(code)};
}

void PrefFileBackend::flush() {
    if (writer_) writer_->flush();
}

std::vector<std::string> PrefFileBackend::lateFailures() {
    return writer_ ? writer_->takeFailures() : std::vector<std::string>{};
}

PrefBackend::SetAside PrefFileBackend::setAside() {
    // The name goes aside, a link as a link: its target may lie anywhere, and the bytes it
    // holds stay reachable through the link kept aside. The next save makes a fresh file.
    const fs::path& target = file_;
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
