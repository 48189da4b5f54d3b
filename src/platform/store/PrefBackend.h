#pragma once
// Where the preference store keeps its bytes. The store owns the format (PrefCodec) and the
// policy (what to do with a document that does not load); a backend only moves bytes. The
// desktop keeps them in a file; a browser host can keep them in its own database.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PendingFileWriter;

/// Every log line of the store and its backends begins so.
inline constexpr std::string_view kPrefsLogPrefix = "prefs: ";
/// What the player is told when progress was not saved; a backend adds ": " and the cause.
inline constexpr std::string_view kSaveNotice = "Progress could not be saved";

/// Why a save did not store its bytes: a line for the log and a short one for the player.
struct SaveFailure {
    std::string why;    ///< for the log; empty when the save worked
    std::string notice; ///< for the player, kSaveNotice and maybe its cause
    bool failed() const { return !why.empty(); }
};

class PrefBackend {
  public:
    virtual ~PrefBackend() = default;

    struct Loaded {
        /// NotAStore: the name leads outside what a store may be (a link to a FIFO, a device, a
        /// folder, nothing); nothing is read, set aside or saved there.
        enum class Status { Ok, Missing, Unreadable, NotAStore };
        Status status = Status::Missing;
        std::string bytes;
        std::string error; ///< why the bytes could not be read (Unreadable, NotAStore)
        /// False when the bytes came from elsewhere (a test's starting store): the first save
        /// writes them even unchanged.
        bool stored = true;
    };
    struct SetAside {
        bool moved = false;
        std::string where; ///< the new name of the old bytes (moved)
        std::string error; ///< why they stay where they are (!moved)
    };
    /// Empty when bytes hold a whole store, else why not.
    using WholeCheck = std::function<std::string(std::string_view bytes)>;

    /// The stored bytes; Missing on a first run. Newer bytes that a save cut short by a kill or
    /// a power cut left are taken (and kept for good) only when `whole` accepts them.
    virtual Loaded load(const WholeCheck& whole) = 0;
    /// Stores bytes whole or not at all, so that they outlive the process at once (or, for a
    /// backend that stores later, queues them; lostSaves tells of those that failed); keeping
    /// them through a power cut may follow a moment later (flush).
    virtual SaveFailure save(std::string_view bytes) = 0;
    /// Saves that save took but could not store after all, since the last call; never waits.
    virtual std::vector<SaveFailure> lostSaves() { return {}; }
    /// True for a backend whose save only queues the bytes: it is known to have worked once
    /// storedSince says so.
    virtual bool storesLater() const { return false; }
    /// True when a queued save was stored since the last call (storesLater backends).
    virtual bool storedSince() { return false; }
    /// Waits until every save so far would outlive a power cut, or has failed.
    virtual void flush() {}
    /// Why work that followed a save failed since the last call, one line each; never waits.
    virtual std::vector<std::string> lateFailures() { return {}; }
    /// Keeps the stored bytes that did not load under a new name that no save will touch.
    virtual SetAside setAside() = 0;
    /// The store's name in log lines.
    virtual std::string describe() const = 0;
};

/// Keeps the bytes in one file. A save puts them beside it at once and a thread of its own
/// makes them the file for good (PendingFileWriter); a build without threads replaces the file
/// atomically at once. Bytes set aside go to a free "<file>.corrupt-<time>[-N]" beside it.
/// Nothing outside the file's folder is touched but the regular file that a link there names
/// and the save's own files beside that file; a link to anything else is no store.
class PrefFileBackend final : public PrefBackend {
  public:
    explicit PrefFileBackend(std::filesystem::path file);
    ~PrefFileBackend() override;

    Loaded load(const WholeCheck& whole) override;
    SaveFailure save(std::string_view bytes) override;
    void flush() override;
    std::vector<std::string> lateFailures() override;
    SetAside setAside() override;
    std::string describe() const override;

  private:
    /// Takes the newest whole leftover of a cut-short save into out; false when there is none.
    bool takeLeftovers(const std::filesystem::path& target, const WholeCheck& whole, Loaded& out);

    std::filesystem::path file_;
    std::shared_ptr<PendingFileWriter> writer_; // made at the first save
};

} // namespace eng
