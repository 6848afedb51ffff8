#include "core/save/SaveSystem.h"

#include <filesystem>

#include "core/debug/Debugger.h"
#include "engine/Application.h"
#include "engine/FileSystem.h"

std::string SaveSystem::SaveFolder() {
    // Joined as paths: an unset data path gives a relative folder, never one at the file-system root.
    return (std::filesystem::path(engine::Application::persistentDataPath) / "Saves/").string();
}
std::string SaveSystem::Path() {
    return SaveFolder() + "Save.txt";
}
std::string SaveSystem::BackupPath() {
    return SaveFolder() + "Save.txt.bak";
}

bool SaveSystem::Init() {
    if (engine::FileSystem::Exists(SaveFolder())) return true;
    return engine::FileSystem::CreateDirectory(SaveFolder());
}

bool SaveSystem::Save(const std::string& text) {
    const std::string path = Path();
    if (engine::FileSystem::Exists(path)) {
        // Copied beside and renamed, so a crash here leaves at worst a stray temporary file.
        const std::string tmp = BackupPath() + ".tmp";
        if (engine::FileSystem::Copy(path, tmp)) engine::FileSystem::Move(tmp, BackupPath());
    }
    if (!engine::FileSystem::WriteAllText(path, text)) {
        Debugger::LogError("SaveSystem -> Save -> the save could not be written; the previous save is kept");
        return false;
    }
    return true;
}

std::optional<std::string> SaveSystem::Load() {
    // The newest entry named "Save.txt" (there is at most one on a file system with unique names).
    for (auto& entry : engine::FileSystem::ListFiles(SaveFolder()))
        if (entry.path.filename() == "Save.txt") return engine::FileSystem::ReadAllText(entry.path);
    return std::nullopt;
}

std::optional<std::string> SaveSystem::LoadBackup() {
    if (!engine::FileSystem::Exists(BackupPath())) return std::nullopt;
    return engine::FileSystem::ReadAllText(BackupPath());
}

bool SaveSystem::Exists() {
    return engine::FileSystem::Exists(Path());
}

std::string SaveSystem::KeepAside(const std::string& path, const std::optional<std::string>& text) {
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = SaveFolder() + "Save.corrupt-" + std::to_string(n) + ".txt";
        if (engine::FileSystem::Exists(aside)) continue;
        if (engine::FileSystem::Move(path, aside) || (text && engine::FileSystem::WriteAllText(aside, *text)))
            return std::filesystem::path(aside).filename().string();
        return {};
    }
    return {};
}
