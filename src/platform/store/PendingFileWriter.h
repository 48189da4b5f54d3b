#pragma once
// Replacement of one file in two steps, so that the thread that writes never waits for the disk.
//
// A write puts the bytes under a fixed pending name beside the file, by a rename but with no
// flush: the page cache keeps them when the process dies. A thread of its own then claims the
// pending file (renames it to a second fixed name, so that a newer one can come in meanwhile),
// flushes it, renames it onto the file and flushes the folder. Only flushed bytes ever take the
// file's name, so a power cut leaves the old file or the new one whole; the pending and claimed
// files it may leave are newer but maybe short, and whoever reads the file decides whether they
// are whole. Newest first, a kill leaves: the pending file, the claimed one, the file itself.
// Writes that come faster than the disk takes them coalesce: the newest pending file wins.

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng {

/// The pending file is "<target><kPendingTag>", the claimed one "<target><kClaimedTag>".
inline constexpr std::string_view kPendingTag = ".pending";
inline constexpr std::string_view kClaimedTag = ".claimed";

class PendingFileWriter {
  public:
    /// The writer of `file` (its links followed now), shared by all in this process who write it.
    static std::shared_ptr<PendingFileWriter> of(const std::filesystem::path& file);
    /// Waits for this process's writer of `file`, if it has one, to finish what it was given.
    static void flushWriterOf(const std::filesystem::path& file);
    /// The pending name beside a file whose links are followed already.
    static std::filesystem::path pendingOf(const std::filesystem::path& target);
    /// The claimed name beside a file whose links are followed already.
    static std::filesystem::path claimedOf(const std::filesystem::path& target);

    explicit PendingFileWriter(std::filesystem::path file);
    /// Finishes every write it was given, then stops its thread.
    ~PendingFileWriter();
    PendingFileWriter(const PendingFileWriter&) = delete;
    PendingFileWriter& operator=(const PendingFileWriter&) = delete;

    /// Puts bytes under the pending name (a killed process keeps them) and wakes the thread.
    /// Empty on success, else what failed and why (its errno in *code, when given).
    std::string write(std::string_view bytes, int* code = nullptr);
    /// Waits until every write so far is flushed under the file's name, or has failed.
    void flush();
    /// Why the thread's steps failed since the last call, one line each; never waits.
    std::vector<std::string> takeFailures();

  private:
    void run();
    /// Claims the pending file, if any, and moves a claimed file onto target; why not, or empty.
    static std::string commit(const std::filesystem::path& target);

    const std::filesystem::path file_;
    std::mutex startMutex_; // guards thread_
    std::thread thread_;
    std::mutex mutex_; // guards what follows
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::filesystem::path target_; // the file as the newest write found it
    bool staged_ = false;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<std::string> failures_;
};

} // namespace eng
