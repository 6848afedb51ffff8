// The save file: "Save.txt" in "Saves" under the persistent data path. Writes are atomic (a temporary
// file, flushed and renamed over the old one) and keep the previous file as "Save.txt.bak"; a file that
// cannot be used is kept aside under a name of its own rather than overwritten.
#pragma once
#include <optional>
#include <string>

class SaveSystem {
public:
    static std::string SaveFolder(); // the persistent data path followed by "/Saves/"
    static std::string Path();       // SaveFolder() + "Save.txt"
    static std::string BackupPath(); // SaveFolder() + "Save.txt.bak"

    // Creates the folder when it does not exist; false when it cannot be made.
    static bool Init();
    // Replaces the whole file with the text; the old file becomes the backup. False (logged) when the
    // write failed, in which case the old file is left whole.
    static bool Save(const std::string& text);
    // The text of the save file, nothing when there is none (or it cannot be read: see Exists).
    static std::optional<std::string> Load();
    static bool Exists();
    static std::optional<std::string> LoadBackup();
    // Renames the file at `path` to an unused "Save.corrupt-N.txt" beside it (when it cannot be renamed,
    // writes `text` there instead, if given); the name it was kept under, or empty.
    static std::string KeepAside(const std::string& path,
                                 const std::optional<std::string>& text = std::nullopt);
};
