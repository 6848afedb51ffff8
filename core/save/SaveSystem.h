// The save file: "Save.txt" in "Saves" under the persistent data path, with "Save.txt.bak" beside it.
// Each write replaces a file atomically (a temporary file, flushed and renamed over the old one); a file
// that cannot be used is kept aside under a name of its own rather than overwritten.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

// What reading one of the save's files gave.
struct SaveRead {
    enum class Kind { Missing, Unreadable, Text };
    Kind kind = Kind::Missing;
    std::string text; // Text: the whole content
    std::string why;  // Unreadable: what went wrong, in words that follow the file's name
};

class SaveSystem {
public:
    // Far beyond any record the game makes; a larger file is not read into memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

    static std::string SaveFolder(); // the persistent data path followed by "/Saves/"
    static std::string Path();       // SaveFolder() + "Save.txt"
    static std::string BackupPath(); // SaveFolder() + "Save.txt.bak"

    // Creates the folder when it does not exist; false when it cannot be made.
    static bool Init();
    // Reads a file of the save. Only a regular file (or a link to one) is opened, so a folder, a pipe or
    // a device under the name reads as unreadable without blocking; a failed read is tried again twice.
    static SaveRead Read(const std::string& path);
    // The text of the save file, nothing when there is none or it cannot be read.
    static std::optional<std::string> Load();
    static std::optional<std::string> LoadBackup();
    // There is an entry named "Save.txt" (a file or anything else).
    static bool Exists();
    // Replaces the whole file at `path` (the save file unless told otherwise) with the text; false (and a
    // logged error) when the write failed, in which case the old file is left whole. With `syncFolder`
    // false the rename is durable only after SyncFolder.
    static bool Save(const std::string& text, const std::string& path = Path(), bool syncFolder = true);
    // Makes the renames done in the save's folder durable.
    static bool SyncFolder();
    // Writes a copy of `text` to an unused "Save.corrupt-N.txt"; the name it was kept under, or empty.
    static std::string KeepAside(const std::string& text);
    // Renames the entry at `path` to an unused "Save.corrupt-N.txt"; the new name, or empty.
    static std::string MoveAside(const std::string& path);
};
