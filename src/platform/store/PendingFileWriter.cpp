#include "PendingFileWriter.h"

#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>
#include <utility>

namespace eng {
namespace {

namespace fs = std::filesystem;

struct Writers {
    std::mutex mutex;
    std::map<fs::path, std::weak_ptr<PendingFileWriter>> byTarget;
};

Writers& writers() {
    static Writers w;
    return w;
}

fs::path keyOf(const fs::path& file) {
    return followLinks(file).lexically_normal();
}

fs::path withTag(const fs::path& target, std::string_view tag) {
    return fs::path(target.string() + std::string(tag));
}

} // namespace

std::shared_ptr<PendingFileWriter> PendingFileWriter::of(const fs::path& file) {
    const fs::path key = keyOf(file);
    Writers& w = writers();
    std::lock_guard lock(w.mutex);
    std::erase_if(w.byTarget, [](const auto& entry) { return entry.second.expired(); });
    if (auto alive = w.byTarget[key].lock()) return alive;
    auto made = std::make_shared<PendingFileWriter>(file);
    w.byTarget[key] = made;
    return made;
}

void PendingFileWriter::flushWriterOf(const fs::path& file) {
    std::shared_ptr<PendingFileWriter> writer;
    {
        Writers& w = writers();
        std::lock_guard lock(w.mutex);
        if (auto it = w.byTarget.find(keyOf(file)); it != w.byTarget.end())
            writer = it->second.lock();
    }
    if (writer) writer->flush();
}

fs::path PendingFileWriter::pendingOf(const fs::path& target) {
    return withTag(target, kPendingTag);
}

fs::path PendingFileWriter::claimedOf(const fs::path& target) {
    return withTag(target, kClaimedTag);
}

PendingFileWriter::PendingFileWriter(fs::path file) : file_(std::move(file)) {}

PendingFileWriter::~PendingFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    std::lock_guard start(startMutex_);
    if (thread_.joinable()) thread_.join();
}

std::string PendingFileWriter::write(std::string_view bytes, int* code) {
    const fs::path target = followLinks(file_);
    bool threaded = true;
    {
        std::lock_guard start(startMutex_);
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                threaded = false; // no thread to be had: this write waits for the disk itself
            }
        }
    }
    if (std::string error = replaceFileUnsynced(pendingOf(target), bytes, code); !error.empty())
        return error;
    if (!threaded) return commit(target);
    {
        std::lock_guard lock(mutex_);
        target_ = target;
        staged_ = true;
    }
    wake_.notify_one();
    return {};
}

void PendingFileWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !staged_ && !busy_; });
}

std::vector<std::string> PendingFileWriter::takeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void PendingFileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return staged_ || stop_; });
        if (!staged_) return;
        staged_ = false;
        busy_ = true;
        const fs::path target = target_;
        lock.unlock();
        std::string error = commit(target);
        lock.lock();
        busy_ = false;
        if (!error.empty()) failures_.push_back(std::move(error));
        idle_.notify_all();
    }
}

std::string PendingFileWriter::commit(const fs::path& target) {
    const fs::path pending = pendingOf(target);
    const fs::path claimed = claimedOf(target);
    // A newer pending file replaces an older claimed one that a failed try left.
    if (::rename(pending.c_str(), claimed.c_str()) != 0 && errno != ENOENT)
        return "cannot claim " + pending.string() + ": " + std::strerror(errno);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(claimed, ec))) return {};
    return commitFile(claimed, target);
}

} // namespace eng
