// A load -> repair -> save cycle with each of its file operations failed, and with the process killed
// before each of them: a loadable copy of the newest good state always remains.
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
    void (*prepare)();  // the folder before the cycle
    std::set<int> good; // the SoftCount of every state that may count as the newest good one
};

std::vector<Start> Starts() {
    return {
        {"a save with one bad value (repaired)",
         [] {
             SaveFixture::WriteFile(SaveSystem::BackupPath(), Record(100));
             SaveFixture::WriteFile(SaveSystem::Path(), R"({"SoftCount":200,"HardCount":"x"})");
         },
         {200, 300}},
        {"a broken save and a good backup",
         [] {
             SaveFixture::WriteFile(SaveSystem::BackupPath(), Record(100));
             SaveFixture::WriteFile(SaveSystem::Path(), "{\"SoftCount\":2");
         },
         {100, 300}},
        {"an unreadable save and a good backup",
         [] {
             SaveFixture::WriteFile(SaveSystem::BackupPath(), Record(100));
             fs::create_directories(SaveSystem::Path());
         },
         {100, 300}},
        {"a good save", [] { SaveFixture::WriteFile(SaveSystem::Path(), Record(200)); }, {200, 300}},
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

} // namespace
