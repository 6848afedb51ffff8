// A load -> repair -> save cycle with each of its file operations failed, with the process killed
// before each of them, and with a crash that also loses the renames no sync of the folder has made
// durable yet: a loadable copy of the newest good state always remains, and the backup stays good.
#include <gtest/gtest.h>

#include <set>

#include "core/save/SaveFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::FileSystem;

std::string Record(int soft) {
    SaveInfo s;
    s.SoftCount = soft;
    s.SavedWeaponInfos = std::vector<SavedWeaponInfo>{{"pistol", 0, true}};
    s.CampStatsInfos = std::vector<CurrentCampStatsInfo>{};
    return SaveInfoToText(s);
}

struct Start {
    const char* name;
    void (*prepare)();     // the folder before the cycle
    std::set<int> good;    // the SoftCount of every state that may count as the newest good one
    std::set<int> backups; // the SoftCount the backup may hold after the cycle (-1: no backup)
};

std::vector<Start> Starts() {
    return {
        {"a save with one bad value (repaired)",
         [] {
             SaveFixture::WriteFile(SaveSystem::BackupPath(), Record(100));
             SaveFixture::WriteFile(SaveSystem::Path(), R"({"SoftCount":200,"HardCount":"x"})");
         },
         {200, 300},
         {100, 200}},
        {"a broken save and a good backup",
         [] {
             SaveFixture::WriteFile(SaveSystem::BackupPath(), Record(100));
             SaveFixture::WriteFile(SaveSystem::Path(), "{\"SoftCount\":2");
         },
         {100, 300},
         {100, 300}}, // 300: the run is saved to the backup when Save.txt must be kept
        {"an unreadable save and a good backup",
         [] {
             SaveFixture::WriteFile(SaveSystem::BackupPath(), Record(100));
             fs::create_directories(SaveSystem::Path());
         },
         {100, 300},
         {100, 300}}, // 300: the run is saved to the backup when Save.txt must be kept
        {"a good save",
         [] { SaveFixture::WriteFile(SaveSystem::Path(), Record(200)); },
         {200, 300},
         {-1, 200}},
    };
}

// Loads, repairs, plays on and saves, as a start of the game does.
void Cycle(SaveFixture& f) {
    f.Data().Init();
    f.Data().GetSaveInfo().SoftCount = 300;
    f.Data().SaveToFile();
}

// What the next start loads from a copy of a Saves folder.
int LoadFrom(const fs::path& saves) {
    SaveFixture f;
    fs::remove_all(SaveSystem::SaveFolder());
    fs::copy(saves, SaveSystem::SaveFolder(), fs::copy_options::recursive);
    f.Data().Init();
    return f.Data().GetSaveInfo().SoftCount;
}

// The SoftCount of the backup in the current Saves folder; -1 when there is none, -2 when it holds no record.
int BackupSoft() {
    const auto text = SaveSystem::LoadBackup();
    if (!text) return engine::FileSystem::EntryExists(SaveSystem::BackupPath()) ? -2 : -1;
    const auto result = SaveInfoFromText(*text);
    return result.info && result.issues.empty() ? result.info->SoftCount : -2;
}

TEST(SaveFaults, EveryFileOperationFailedLeavesTheNewestGoodStateLoadable) {
    for (const auto& start : Starts()) {
        SCOPED_TRACE(start.name);
        int operations = 0;
        {
            SaveFixture f;
            start.prepare();
            FileSystem::SetFaultHook([&](FileSystem::Op, const fs::path&) { return ++operations, true; });
            Cycle(f);
            FileSystem::SetFaultHook(nullptr);
        }
        ASSERT_GT(operations, 3);
        for (int failing = 1; failing <= operations; ++failing) {
            SCOPED_TRACE("operation " + std::to_string(failing) + " of " + std::to_string(operations) +
                         " fails");
            const fs::path kept =
                fs::temp_directory_path() / ("ironcamp-fault-" + std::to_string(::getpid()));
            {
                SaveFixture f;
                start.prepare();
                int n = 0;
                FileSystem::SetFaultHook([&](FileSystem::Op, const fs::path&) { return ++n != failing; });
                Cycle(f);
                FileSystem::SetFaultHook(nullptr);
                f.injector.reset();
                EXPECT_TRUE(start.backups.count(BackupSoft())) << BackupSoft();
                fs::remove_all(kept);
                fs::copy(SaveSystem::SaveFolder(), kept, fs::copy_options::recursive);
            }
            EXPECT_TRUE(start.good.count(LoadFrom(kept)));
            fs::remove_all(kept);
        }
    }
}

TEST(SaveFaults, AKillBeforeAnyFileOperationLeavesTheNewestGoodStateLoadable) {
    for (const auto& start : Starts()) {
        SCOPED_TRACE(start.name);
        // The folder as a kill before each operation would leave it (a cut temporary file is never read).
        const fs::path snapshots =
            fs::temp_directory_path() / ("ironcamp-kill-" + std::to_string(::getpid()));
        fs::remove_all(snapshots);
        fs::create_directories(snapshots);
        int points = 0;
        {
            SaveFixture f;
            start.prepare();
            FileSystem::SetFaultHook([&](FileSystem::Op, const fs::path&) {
                std::error_code ec;
                fs::copy(SaveSystem::SaveFolder(), snapshots / std::to_string(points++),
                         fs::copy_options::recursive, ec);
                return true;
            });
            Cycle(f);
            FileSystem::SetFaultHook(nullptr);
            EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, 300);
        }
        ASSERT_GT(points, 3);
        for (int point = 0; point < points; ++point) {
            SCOPED_TRACE("killed before operation " + std::to_string(point + 1));
            EXPECT_TRUE(start.good.count(LoadFrom(snapshots / std::to_string(point))));
        }
        fs::remove_all(snapshots);
    }
}

// Each flushed file survives a crash, but a rename only once a sync of its folder has run: the folder
// after a crash may hold "Save.txt" and "Save.txt.bak" each as they were at the kill or as they were at
// the last sync of the folder, in any mix.
TEST(SaveFaults, ACrashThatLosesTheRenamesNotYetSyncedLeavesTheNewestGoodStateLoadable) {
    const char* names[] = {"Save.txt", "Save.txt.bak"};
    for (const auto& start : Starts()) {
        SCOPED_TRACE(start.name);
        const fs::path snapshots =
            fs::temp_directory_path() / ("ironcamp-crash-" + std::to_string(::getpid()));
        fs::remove_all(snapshots);
        fs::create_directories(snapshots);
        std::vector<std::string> synced; // for each kill point, the snapshot of the last sync before it
        {
            SaveFixture f;
            start.prepare(); // written with syncs: the folder as it is now is durable
            fs::copy(SaveSystem::SaveFolder(), snapshots / "start", fs::copy_options::recursive);
            std::string lastSync = "start";
            FileSystem::SetFaultHook([&](FileSystem::Op op, const fs::path&) {
                const std::string point = std::to_string(synced.size());
                std::error_code ec;
                fs::copy(SaveSystem::SaveFolder(), snapshots / point, fs::copy_options::recursive, ec);
                synced.push_back(lastSync);
                if (op == FileSystem::Op::SyncFolder) lastSync = point; // durable once this sync has run
                return true;
            });
            Cycle(f);
            FileSystem::SetFaultHook(nullptr);
            // A crash after the save has returned: it is durable.
            fs::copy(SaveSystem::SaveFolder(), snapshots / std::to_string(synced.size()),
                     fs::copy_options::recursive);
            synced.push_back(lastSync);
        }
        ASSERT_GT(synced.size(), 3u);
        for (std::size_t point = 0; point < synced.size(); ++point)
            for (int lost = 0; lost < 4; ++lost) {
                SCOPED_TRACE("killed before operation " + std::to_string(point + 1) +
                             ", renames lost: " + std::to_string(lost));
                const fs::path folder = snapshots / "mixed";
                fs::remove_all(folder);
                fs::copy(snapshots / std::to_string(point), folder, fs::copy_options::recursive);
                for (int i = 0; i < 2; ++i) {
                    if (!(lost & (1 << i))) continue;
                    fs::remove_all(folder / names[i]);
                    const fs::path before = snapshots / synced[point] / names[i];
                    std::error_code ec;
                    if (fs::symlink_status(before, ec).type() != fs::file_type::not_found)
                        fs::copy(before, folder / names[i], fs::copy_options::recursive);
                }
                const int loaded = LoadFrom(folder);
                if (point + 1 == synced.size())
                    EXPECT_EQ(loaded, 300);
                else
                    EXPECT_TRUE(start.good.count(loaded)) << loaded;
            }
        fs::remove_all(snapshots);
    }
}

} // namespace
