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

class PrefBackend {
  public:
    virtual ~PrefBackend() = default;

    struct Loaded {
        enum class Status { Ok, Missing, Unreadable };
        Status status = Status::Missing;
        std::string bytes;
        std::string error; ///< why the bytes could not be read (Unreadable)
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
    /// Stores bytes whole or not at all, so that they outlive the process at once; keeping them
    /// through a power cut may follow a moment later (flush). Empty on success, else why not.
    virtual std::string save(std::string_view bytes) = 0;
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
class PrefFileBackend final : public PrefBackend {
  public:
    explicit PrefFileBackend(std::filesystem::path file);
    ~PrefFileBackend() override;

    Loaded load(const WholeCheck& whole) override;
    std::string save(std::string_view bytes) override;
    void flush() override;
    std::vector<std::string> lateFailures() override;
    SetAside setAside() override;
    std::string describe() const override;

  private:
    /// Takes the newest whole leftover of a cut-short save into out; false when there is none.
    bool takeLeftovers(const WholeCheck& whole, Loaded& out);

    std::filesystem::path file_;
    std::shared_ptr<PendingFileWriter> writer_; // made at the first save
};

} // namespace eng
