/*
 * Finds, reads, replaces and sets aside the files of the save. There is no state beyond the disk:
 * each call derives its paths from the persistent data path, which must be set before the first
 * use. Init should run before any write so that the folder exists. Failures come back as return
 * values, and only Save logs them.
 */
#include "core/save/SaveSystem.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {
// The first "Save.corrupt-N.txt" that names nothing yet.
std::optional<std::string> UnusedAsideName() {
    // The lowest free number wins, so with 1 and 3 taken the result is 2. After 9999 the search
    // gives up and nothing is set aside.
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = SaveSystem::SaveFolder() + "Save.corrupt-" + std::to_string(n) + ".txt";
        if (!engine::FileSystem::EntryExists(aside)) return aside;
    }
    return std::nullopt;
}
} // namespace

std::string SaveSystem::SaveFolder() {
    // Joined as paths: an unset data path gives a relative folder, never one at the file-system root.
    return (fs::path(engine::Application::persistentDataPath) / "Saves/").string();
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

SaveRead SaveSystem::Read(const std::string& path) {
    SaveRead out;
    // Only failed lookups and failed reads go round again; a missing entry or one of the wrong
    // type returns at once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::error_code ec;
        // Looks at the entry itself without following links, so a link whose target is gone is
        // reported as Unreadable below, not as Missing.
        const auto entry = fs::symlink_status(path, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            out = {SaveRead::Kind::Unreadable, {}, "cannot be looked up: " + ec.message()};
            continue;
        }
        if (ec || entry.type() == fs::file_type::not_found) return {SaveRead::Kind::Missing, {}, {}};
        // Follows links this time, so a link to a regular file is accepted.
        const auto target = fs::status(path, ec);
        if (ec || !fs::is_regular_file(target))
            return {SaveRead::Kind::Unreadable, {}, "is not a regular file"};
        std::string why;
        if (auto text = engine::FileSystem::ReadAllText(path, kMaxFileBytes, &why))
            return {SaveRead::Kind::Text, std::move(*text), {}};
        out = {SaveRead::Kind::Unreadable, {}, why};
    }
    return out;
}

std::optional<std::string> SaveSystem::Load() {
    auto read = Read(Path());
    // Missing and Unreadable both end as nothing here; call Read where the difference matters.
    if (read.kind != SaveRead::Kind::Text) return std::nullopt;
    return std::move(read.text);
}

std::optional<std::string> SaveSystem::LoadBackup() {
    auto read = Read(BackupPath());
    if (read.kind != SaveRead::Kind::Text) return std::nullopt;
    return std::move(read.text);
}

bool SaveSystem::Exists() {
    return engine::FileSystem::EntryExists(Path());
}

bool SaveSystem::Save(const std::string& text, const std::string& path, bool syncFolder) {
    if (engine::FileSystem::WriteAllText(path, text, syncFolder)) return true;
    // Logs only the file name, not the full path.
    engine::Log::Error("SaveSystem -> Save -> " + fs::path(path).filename().string() +
                       " could not be written; the previous save is kept");
    return false;
}

bool SaveSystem::SyncFolder() {
    return engine::FileSystem::SyncFolder(fs::path(Path()).parent_path());
}

std::string SaveSystem::KeepAside(const std::string& text) {
    auto aside = UnusedAsideName();
    // An empty result covers both no free name and a failed write.
    if (!aside || !engine::FileSystem::WriteAllText(*aside, text)) return {};
    return fs::path(*aside).filename().string();
}

std::string SaveSystem::MoveAside(const std::string& path) {
    auto aside = UnusedAsideName();
    // Moves the entry without reading it, so this also works for content that cannot be read.
    if (!aside || !engine::FileSystem::Move(path, *aside)) return {};
    return fs::path(*aside).filename().string();
}
