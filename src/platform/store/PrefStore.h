#pragma once
// The persistent preference store: 32-bit ints, 32-bit floats and strings under string keys,
// kept as one JSON object (PrefCodec) by a backend (PrefBackend), on the desktop a file that a
// save puts beside the old one at once and a writer thread makes the store for good.

#include "PrefBackend.h"
#include "PrefCodec.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class PrefStore {
  public:
    using Value = PrefValue;

    /// Opens the store kept at `file` (usually DATA_DIR/prefs.json) and loads it.
    explicit PrefStore(std::filesystem::path file);
    /// Opens the store that backend keeps and loads it.
    explicit PrefStore(std::unique_ptr<PrefBackend> backend);
    /// An in-memory store that never touches the disk (tests, tools).
    PrefStore();
    /// Finishes the pending saves (flush).
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// Default data folder: $XDG_DATA_HOME/longshot, else ~/.local/share/longshot.
    static std::filesystem::path defaultDataDir();
    /// File name of the store inside a data folder.
    static constexpr const char* kFileName = "prefs.json";

    /// Integer under key, or fallback when absent or of another type.
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    /// Float under key, or fallback when absent or of another type.
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    /// String under key, or fallback when absent or of another type.
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    /// Stores an int under key, replacing any value. Keys must be UTF-8 (else: warning, ignored).
    void setInt(const std::string& key, std::int32_t value);
    /// Stores a float under key; NaN and infinities are refused with a warning.
    void setFloat(const std::string& key, float value);
    /// Stores a string under key; text that is not UTF-8 is refused with a warning.
    void setString(const std::string& key, const std::string& value);
    /// True when the key holds a value of any type.
    bool hasKey(const std::string& key) const;
    /// Removes the key; absent keys are ignored.
    void deleteKey(const std::string& key);
    /// Removes every key.
    void deleteAll();
    /// Writes the store now, in well under a frame: once it returns true the bytes outlive the
    /// process; a writer thread makes them outlive a power cut a moment later (checkWrites,
    /// flush). Writes nothing when the entries are those last written or read. False when they
    /// were not written: a warning for the first failure of a kind, the trouble listener for
    /// each, and the entries stay in memory for the next save to try again.
    bool save();
    /// Called with a short line for the player ("Progress could not be saved…") on every save
    /// that failed.
    using TroubleListener = std::function<void(const std::string& notice)>;
    /// Sets the trouble listener (one; an empty one removes it).
    void setTroubleListener(TroubleListener listener) { troubleListener_ = std::move(listener); }
    /// How many times the store handed its bytes to its backend (figures, tests).
    long writes() const { return writes_; }
    /// Waits until every save so far outlives a power cut (the hosts do so on every way out).
    /// False when the writer failed since the last look; each failure is logged.
    bool flush();
    /// Logs, without waiting, why the writer failed since the last look (the engine looks once
    /// a frame), and takes back saves that a backend lost so that the next save tries again;
    /// false when anything failed.
    bool checkWrites();
    /// Every entry, ordered by key (the run summary prints them).
    const PrefEntries& entries() const { return values_; }
    /// The store's file; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

  private:
    void load();
    /// Sets the bytes that did not load aside (logged); false if they stay where they are.
    bool moveAside(const std::string& reason);
    /// True (with a warning) when the key and text can be written to the file as JSON.
    static bool storable(const std::string& key, const std::string* text);
    /// A save that failed: logged when its kind is new, told to the listener, tried again later.
    void failed(const SaveFailure& failure);
    /// A save worked after failures: one line.
    void recovered();

    std::filesystem::path file_;
    std::unique_ptr<PrefBackend> backend_; // null: in memory only
    PrefEntries values_;
    // A file that did not load could not be moved aside: saving would destroy its only copy.
    bool keepOldFile_ = false;
    // The name leads to something no store may be: the store lives in memory only.
    bool notAStore_ = false;
    // The entries as last written or read, encoded; empty when a save must write.
    std::optional<std::string> stored_;
    std::string trouble_; // the notice of the failures in a row so far, empty when none
    TroubleListener troubleListener_;
    long writes_ = 0;
};

} // namespace eng
