#pragma once
// Where the preference store keeps its bytes. The store owns the format (PrefCodec) and the
// policy (what to do with a document that does not load); a backend only moves bytes. The
// desktop keeps them in a file; a browser host can keep them in its own database.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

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

    /// The stored bytes; Missing on a first run.
    virtual Loaded load() = 0;
    /// Replaces the stored bytes whole or not at all. Empty on success, else why not.
    virtual std::string save(std::string_view bytes) = 0;
    /// Keeps the stored bytes that did not load under a new name that no save will touch.
    virtual SetAside setAside() = 0;
    /// The store's name in log lines.
    virtual std::string describe() const = 0;
};

/// Keeps the bytes in one file, replaced atomically; bytes set aside go to a free
/// "<file>.corrupt-<time>[-N]" beside it.
class PrefFileBackend final : public PrefBackend {
  public:
    explicit PrefFileBackend(std::filesystem::path file);

    Loaded load() override;
    std::string save(std::string_view bytes) override;
    SetAside setAside() override;
    std::string describe() const override;

  private:
    std::filesystem::path file_;
};

} // namespace eng
