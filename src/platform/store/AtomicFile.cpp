#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;
constexpr std::size_t kTempSuffix = 6;

std::string failure(const std::string& what, int error, int* code = nullptr) {
    if (code != nullptr) *code = error;
    return what + ": " + std::strerror(error);
}

std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return S_ISREG(mode) ? std::string() : "no regular file";
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Writes bytes to a fresh temporary file beside target (made with its folders if missing),
// flushed to the disk when `sync`; `temp` is its name. Empty on success, else why not.
std::string writeTempBeside(const fs::path& target, std::string_view bytes, bool sync,
                            std::string& temp, int* code) {
    // The temporary file lives beside the real file: rename is atomic only within one folder.
    const std::string pattern = target.string() + std::string(kAtomicTempTag) + "XXXXXX";
    temp = pattern;
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ec;
        fs::create_directories(folderOf(target), ec);
        temp = pattern;
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
    }
    if (fd < 0) return failure("no temporary file", errno, code);
    bool ok = writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) return {};
    ::unlink(temp.c_str());
    return failure("write failed", error, code);
}

// Renames a temporary file onto its target, or removes it. Empty on success, else why not.
std::string moveTemp(const std::string& temp, const fs::path& target, int* code) {
    if (::rename(temp.c_str(), target.c_str()) == 0) return {};
    const int error = errno;
    ::unlink(temp.c_str());
    return failure("rename failed", error, code);
}

} // namespace

FileRead readRegularFile(const fs::path& path, std::string& bytes, std::size_t maxBytes,
                         bool ownName) {
    // Non-blocking so that opening a FIFO with no writer returns at once; checked after opening
    // so that nothing can swap the file between the check and the read.
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (ownName ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {FileRead::Status::Missing, {}};
        if (errno == ELOOP && ownName) return {FileRead::Status::Failed, "a symbolic link"};
        return {FileRead::Status::Failed, std::strerror(errno)};
    }
    FileRead result;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = {FileRead::Status::Failed, std::strerror(errno)};
    } else if (!S_ISREG(info.st_mode)) {
        result = {FileRead::Status::Failed, "not a regular file"};
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result = {FileRead::Status::Failed, "larger than " + std::to_string(maxBytes) + " bytes"};
    } else {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[16384];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                bytes.append(buffer, static_cast<std::size_t>(got));
                // A file that grows while it is read stops at the limit too.
                if (bytes.size() > maxBytes) {
                    result = {FileRead::Status::Failed,
                              "larger than " + std::to_string(maxBytes) + " bytes"};
                    break;
                }
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                result = {FileRead::Status::Failed, std::strerror(errno)};
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

fs::path followLinks(const fs::path& path) {
    fs::path target = path;
    for (int n = 0; n < kMaxLinks; ++n) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return target;
        target = next.is_absolute() ? next : folderOf(target) / next;
    }
    return target;
}

StoreFile resolveStoreFile(const fs::path& path) {
    fs::path at = path;
    for (int n = 0; n <= kMaxLinks; ++n) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0) {
            if (n == 0) return {StoreFile::Kind::Absent, path, {}};
            return {StoreFile::Kind::NotAStore, {}, "a link to nothing (" + at.string() + ")"};
        }
        if (!S_ISLNK(info.st_mode)) {
            // Something else under the store's own name stays in the folder: it is set aside.
            if (n == 0 || S_ISREG(info.st_mode)) return {StoreFile::Kind::File, at, {}};
            return {StoreFile::Kind::NotAStore,
                    {},
                    "a link to " + kindOf(info.st_mode) + " (" + at.string() + ")"};
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) return {StoreFile::Kind::NotAStore, {}, "an unreadable link: " + ec.message()};
        at = next.is_absolute() ? next : folderOf(at) / next;
    }
    return {StoreFile::Kind::NotAStore, {}, "a loop of links"};
}

std::string foreignKind(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return kindOf(info.st_mode);
}

std::string replaceFileAtomically(const fs::path& path, std::string_view bytes, int* code) {
    const fs::path target = followLinks(path);
    std::string temp;
    if (std::string error = writeTempBeside(target, bytes, true, temp, code); !error.empty())
        return error;
    if (std::string error = moveTemp(temp, target, code); !error.empty()) return error;
    if (!syncFolder(folderOf(target))) return failure("folder not flushed", errno, code);
    return {};
}

std::string replaceFileUnsynced(const fs::path& path, std::string_view bytes, int* code) {
    std::string temp;
    if (std::string error = writeTempBeside(path, bytes, false, temp, code); !error.empty())
        return error;
    return moveTemp(temp, path, code);
}

std::string commitFile(const fs::path& from, const fs::path& to) {
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure("cannot open " + from.string(), errno);
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok) return failure("file not flushed", error);
    if (::rename(from.c_str(), to.c_str()) != 0) return failure("rename failed", errno);
    if (!syncFolder(folderOf(to))) return failure("folder not flushed", errno);
    return {};
}

void removeStaleTemps(const fs::path& path) {
    const fs::path target = followLinks(path);
    const std::string prefix = target.filename().string() + std::string(kAtomicTempTag);
    std::error_code ec;
    fs::directory_iterator it(folderOf(target), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + kTempSuffix && name.starts_with(prefix)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

} // namespace eng
