#pragma once
// Whole-file reads that refuse what is not a regular file, and whole-file replacement that a
// crash cannot tear.
//
// The writer is a piece of its own, apart from any format: leaving either the old file or the
// new one whole after a kill, a power cut or a full disk at any moment takes a temporary file in
// the target's own folder, fsync, rename over the target and an fsync of the folder, and it has
// to follow a symbolic link to the real file rather than replace the link. None of that depends
// on what the bytes mean, and a store kept somewhere else (a browser's database) needs none of it.
// The same steps come apart for a writer that must not wait for the disk: a replacement without
// the flushes, then the flushed move of that file onto the target (PendingFileWriter).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

/// Temporary files of a replacement are "<target><kAtomicTempTag><6 random characters>".
inline constexpr std::string_view kAtomicTempTag = ".tmp-";

/// How a whole-file read ended.
struct FileRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Ok;
    std::string error; ///< why it failed (Failed only)
};

/// Reads the whole file into bytes. A FIFO, device or folder is refused without blocking on it;
/// so is a file over maxBytes, and with `ownName` a symbolic link (the path must name the file).
FileRead readRegularFile(const std::filesystem::path& path, std::string& bytes,
                         std::size_t maxBytes, bool ownName = false);

/// What a store's name holds once the symbolic links on its last part are followed.
struct StoreFile {
    enum class Kind {
        Absent,   ///< nothing there: a save makes a file under the name itself
        File,     ///< a file, or something in its place that is no link (read, maybe set aside)
        NotAStore ///< a link to a FIFO, a device, a folder, nothing, or a loop
    };
    Kind kind = Kind::Absent;
    std::filesystem::path target; ///< the name a read and a save use (Absent, File)
    std::string why;              ///< what the link leads to (NotAStore)
};
/// Follows the links of path without opening anything; only a regular file at their end is a
/// store.
StoreFile resolveStoreFile(const std::filesystem::path& path);
/// What kind of thing the entry at path is, not following a link ("a FIFO", "a folder"); empty
/// for a regular file or nothing.
std::string foreignKind(const std::filesystem::path& path);
/// The file a path names once every symbolic link on its last part is followed (at most 40).
std::filesystem::path followLinks(const std::filesystem::path& path);
/// Replaces the file at path (through its links) with bytes, whole or not at all; creates missing
/// folders. Empty on success, else what failed and why (its errno in *code, when given).
std::string replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                  int* code = nullptr);
/// Replaces the file named path (a link there is replaced, not followed) with bytes by a rename,
/// without waiting for the disk: a killed process leaves the old or the new file whole, a power
/// cut may leave it short or empty. Empty on success, else what failed and why (its errno in
/// *code, when given).
std::string replaceFileUnsynced(const std::filesystem::path& path, std::string_view bytes,
                                int* code = nullptr);
/// Flushes `from` to the disk, renames it onto `to` (in the same folder) and flushes the folder:
/// from then on a power cut keeps `to` whole. Empty on success, else what failed and why.
std::string commitFile(const std::filesystem::path& from, const std::filesystem::path& to);
/// Deletes temporary files that a killed replacement of path left beside its target.
void removeStaleTemps(const std::filesystem::path& path);

} // namespace eng
