// Whole-file access under the persistent data path: folders, listings with write times, text reads,
// and atomic writes (a temporary file, flushed and renamed over the old one).
#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FileEntry {
    std::filesystem::path path;
    std::filesystem::file_time_type lastWriteTime;
};

class FileSystem {
public:
    static bool Exists(const std::filesystem::path& p);
    static bool CreateDirectory(const std::filesystem::path& p); // with parents; true if it exists after
    static std::vector<FileEntry> ListFiles(const std::filesystem::path& dir);
    // The largest file ReadAllText takes unless told otherwise.
    static constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;
    // The whole text; nothing when the file cannot be read, is a folder or is larger than `maxBytes`
    // (then `why`, if given, says which).
    static std::optional<std::string> ReadAllText(const std::filesystem::path& p,
                                                  std::size_t maxBytes = kMaxReadBytes,
                                                  std::string* why = nullptr);
    // There is an entry under the name (also a link that leads nowhere); false only when there surely is none.
    static bool EntryExists(const std::filesystem::path& p);
    // Writes the whole text atomically; false (and a logged error) when it could not. The data is flushed
    // before the rename; the rename is made durable too unless `syncFolder` is false, in which case the
    // caller syncs the folder itself (SyncFolder) once for several renames.
    static bool WriteAllText(const std::filesystem::path& p, const std::string& text, bool syncFolder = true);
    // Makes the renames done in the folder durable; false when it could not.
    static bool SyncFolder(const std::filesystem::path& dir);
    static bool Delete(const std::filesystem::path& p);
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
    static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to);

    // Tests only: called between writing the temporary file and the rename; returning false fails the
    // write there (as a crash or a full disk would).
    static void SetBeforeRenameHook(std::function<bool(const std::filesystem::path&)> hook);

    // Tests only: called before every operation on a file (from whichever thread runs it); returning
    // false fails that operation as the disk would.
    enum class Op { Read, CreateDirectory, WriteTemporary, Rename, Move, Copy, Delete, SyncFolder };
    static void SetFaultHook(std::function<bool(Op, const std::filesystem::path&)> hook);
};

} // namespace engine
