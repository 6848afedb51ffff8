/*
 * Puts good, damaged, unreadable or swapped save files in a temporary folder, starts the data
 * manager over them, and checks the record in memory, the text on disk and the logged errors. The
 * usual path is to build a fixture, place the files, call Init, change the record through
 * GetSaveInfo, save, and read the folder back with FileRecord or LoadBackup. Files go in before
 * Init because that is when the manager reads them. A second start is played by Rebuild over the
 * same folder. Distinct SoftCount values tell the sources apart: 777 marks a prepared backup, 0 a
 * new record.
 */
#include <gtest/gtest.h>

#include "core/save/SaveFixture.h"
#include "core/services/DateManager.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Goes through the real serializer, so the text follows the current format. Both lists are filled,
// which leaves Init nothing to rebuild in them.
std::string GoodText(int soft) {
    SaveInfo s;
    s.SoftCount = soft;
    s.SavedWeaponInfos = std::vector<SavedWeaponInfo>{{"pistol", 1, true}};
    s.CampStatsInfos = std::vector<CurrentCampStatsInfo>{{CampStatsType::HitPoints, 1, 0}};
    return SaveInfoToText(s);
}

struct HostileCase {
    const char* name;
    std::string text;
    // False means the whole text is rejected, so the backup or a new record takes its place;
    // GoodBackupIsPreferredToANewRecord runs only on those cases.
    bool recordKept;  // the file still gives a record (with defaults for its bad values)
    // 0 when the file gives no record. A kept record gives its own 50, except the negative wallet,
    // whose -50 becomes 0.
    int expectedSoft; // SoftCount after loading without a backup
};

// A record whose member `key` holds brackets nested `depth` deep.
std::string DeeplyNested(const char* key, int depth) {
    // The brackets balance: depth 2 gives "[[]]". The text is therefore well-formed JSON, and its
    // depth alone must get it rejected, together with the valid SoftCount of 50 in front of it.
    return std::string("{\"SoftCount\":50,\"") + key + "\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Two groups: texts that give no usable record at all, and records with some bad values, where the
// good members must survive next to the defaults. The SoftCount of 50 in the second group shows
// that one bad member does not cost the player the rest.
std::vector<HostileCase> HostileCases() {
    const std::string good = GoodText(50);
    return {
        {"deeply nested BundleId", DeeplyNested("BundleId", 50000), false, 0},
        {"deeply nested SelectedWeaponId", DeeplyNested("SelectedWeaponId", 50000), false, 0},
        {"deeply nested CampStatsInfos", DeeplyNested("CampStatsInfos", 50000), false, 0},
        {"deeply nested SavedWeaponInfos", DeeplyNested("SavedWeaponInfos", 50000), false, 0},
        {"no record key", "{}", false, 0},
        {"only unknown keys", R"({"Gold":50})", false, 0},
        {"empty", "", false, 0},
        {"whitespace", "  \n", false, 0},
        {"truncated mid-write", good.substr(0, good.size() / 2), false, 0},
        {"not JSON", "this is not a save", false, 0},
        {"JSON null", "null", false, 0},
        {"a JSON list", "[1,2,3]", false, 0},
        {"null lists",
         R"({"SoftCount":50,"SavedStates":null,"UnlockedTowers":null,"SavedClasterEvents":null})", true, 50},
        {"wrong types",
         R"({"SoftCount":50,"HardCount":"many","Sounds":1,"PlayerXp":"x","SavedStates":{"a":1}})", true, 50},
        {"unknown enumeration values",
         R"({"SoftCount":50,"DoneTutorials":[0,9,-1],"SavedDailyDatas":[{"Type":7}]})", true, 50},
        {"repair list of the wrong type",
         R"({"SoftCount":50,"SavedWeaponInfos":"pistol","CampStatsInfos":7})", true, 50},
        {"huge hours offset", R"({"SoftCount":50,"AddedHoursTime":1e30})", true, 50},
        {"bad date", R"({"SoftCount":50,"FirtStartDate":"soon"})", true, 50},
        {"huge integer", R"({"SoftCount":50,"HardCount":99999999999})", true, 50},
        {"negative wallet", R"({"SoftCount":-50,"HardCount":-1,"TicketCount":-2})", true, 0},
        {"negative weapon level", R"({"SoftCount":50,"SavedWeaponInfos":[{"Id":"pistol","Level":-3}]})", true, 50},
    };
}

// Whatever the damage, a start must log one error, keep the exact original text aside, end with a
// usable record and be able to save again.
TEST(SaveFile, HostileFilesLoadWithOneErrorAndAreKeptAside) {
    for (const auto& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        SaveFixture f;
        SaveFixture::WriteFile(SaveSystem::Path(), c.text);
        f.Data().Init();

        EXPECT_EQ(engine::Log::CountErrors(), 1u);
        // Together with the total above, this proves that the single error is the one about
        // Save.txt, and that a file with several bad values still gives one report, not one per
        // value.
        EXPECT_EQ(engine::Log::CountErrors("DataManager -> Init -> Save.txt"), 1u);
        auto aside = engine::FileSystem::ReadAllText(SaveSystem::SaveFolder() + "Save.corrupt-1.txt");
        ASSERT_TRUE(aside);
        // The copy is compared with the full input, so a shortened or repaired copy would fail.
        EXPECT_EQ(*aside, c.text);

        auto& s = f.Data().GetSaveInfo();
        EXPECT_EQ(s.SoftCount, c.expectedSoft);
        // None of the kept texts has a BundleId, so its absence shows that the loaded record was
        // used and not quietly swapped for a new one.
        EXPECT_EQ(s.BundleId.has_value(), !c.recordKept); // a new record carries the app version
        EXPECT_GE(s.AddedHoursTime, 0.f);
        // The upper bound is 100 years in hours, 24 * 365 * 100 = 876000. The case with 1e30 hours
        // has to be brought within it or replaced by a default.
        EXPECT_LE(s.AddedHoursTime, 24.f * 365.f * 100.f);
        ASSERT_TRUE(s.SavedWeaponInfos);
        // The pistol comes first whether the list was rebuilt from the player options or loaded
        // with a bad level.
        EXPECT_EQ(s.SavedWeaponInfos->front().Id, "pistol");

        // The file holds a clean record again, and the game plays on.
        auto onDisk = SaveFixture::FileRecord();
        ASSERT_TRUE(onDisk);
        // A later save must reach the file without a second error, which shows that the run is not
        // stuck in a failed state.
        f.Data().SaveBaseHealth(12.f);
        EXPECT_EQ(SaveFixture::FileRecord()->CampHP, 12.f);
        EXPECT_EQ(engine::Log::CountErrors(), 1u);
    }
}

TEST(SaveFile, GoodBackupIsPreferredToANewRecord) {
    for (const auto& c : HostileCases()) {
        // A file that still gives a record is repaired from its own values, so the backup plays no
        // part in those cases.
        if (c.recordKept) continue;
        SCOPED_TRACE(c.name);
        SaveFixture f;
        SaveFixture::WriteFile(SaveSystem::BackupPath(), GoodText(777));
        SaveFixture::WriteFile(SaveSystem::Path(), c.text);
        f.Data().Init();
        EXPECT_EQ(f.Data().GetSaveInfo().SoftCount, 777);
        EXPECT_EQ(engine::Log::CountErrors("the backup save was restored"), 1u);
        EXPECT_EQ(engine::Log::CountErrors(), 1u);
        // The restored record is also written back to Save.txt during Init, so the next start does
        // not depend on the backup.
        EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, 777);
    }
}

// With both files unusable the start must still end in a playable record, and the two failures are
// reported as one error.
TEST(SaveFile, BadBackupStillGivesANewRecord) {
    SaveFixture f;
    SaveFixture::WriteFile(SaveSystem::BackupPath(), "{\"SoftCount\":");
    SaveFixture::WriteFile(SaveSystem::Path(), "garbage");
    f.Data().Init();
    EXPECT_EQ(engine::Log::CountErrors(), 1u);
    EXPECT_EQ(engine::Log::CountErrors("a new save was made"), 1u);
    // A new record carries the app version here, so a filled BundleId marks it as new.
    EXPECT_TRUE(f.Data().GetSaveInfo().BundleId);
}

// A save is written to a temporary file and then renamed over Save.txt. Stopping it just before
// the rename must leave the old text untouched.
TEST(SaveFile, InterruptedWriteLeavesTheOldSaveWhole) {
    SaveFixture f;
    f.Data().Init();
    f.Data().GetSaveInfo().SoftCount = 10;
    f.Data().SaveToFile();
    // The raw text is kept, so the comparison below catches any changed byte and not just a
    // changed SoftCount.
    const auto before = SaveSystem::Load();

    // Returning false refuses the rename. The hook is static state, so it is cleared before the
    // checks and the next start.
    engine::FileSystem::SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
    f.Data().GetSaveInfo().SoftCount = 20;
    f.Data().SaveToFile();
    engine::FileSystem::SetBeforeRenameHook(nullptr);

    EXPECT_EQ(SaveSystem::Load(), before);
    EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, 10);
    EXPECT_GE(engine::Log::CountErrors("SaveSystem -> Save"), 1u);
    // The failed save also has to remove its temporary file.
    EXPECT_FALSE(engine::FileSystem::Exists(SaveSystem::Path() + ".tmp"));

    // The next context reads the whole old save, and the next write succeeds.
    auto& again = f.Rebuild();
    again.Init();
    // The 20 lived only in memory, so the new manager gets the 10 from the last completed save.
    EXPECT_EQ(again.GetSaveInfo().SoftCount, 10);
}

// Init writes the new record first and fills the missing lists afterwards in memory only. The file
// therefore lags behind until the next save.
TEST(SaveFile, FirstStartWritesTheNewRecordThenTheRepairedMembers) {
    SaveFixture f;
    const SaveDateTime now = *ParseDateTime("2026-03-04T05:06:07");
    // The clock is fixed before Init because Init stamps the start date; with the real clock the
    // equality check on FirtStartDate could not hold.
    DateManager::SetDeviceClock([now] { return now; });
    f.Data().Init();
    // Set through a static call, so it would outlast this fixture and give later tests the fixed
    // date.
    DateManager::SetDeviceClock({});
    EXPECT_EQ(engine::Log::CountErrors(), 0u);
    auto first = SaveFixture::FileRecord();
    ASSERT_TRUE(first);
    // Absent lists are legal in the file: the next start rebuilds them, so a kill at this point
    // loses nothing.
    EXPECT_FALSE(first->CampStatsInfos);
    EXPECT_FALSE(first->SavedWeaponInfos);
    EXPECT_EQ(first->BundleId, engine::Application::version);
    EXPECT_EQ(first->FirtStartDate, now);

    auto& s = f.Data().GetSaveInfo();
    ASSERT_TRUE(s.CampStatsInfos);
    // One entry, because the fixture's remote options define one camp stat.
    ASSERT_EQ(s.CampStatsInfos->size(), 1u);
    EXPECT_EQ(s.CampStatsInfos->front().StageNum, 0);
    EXPECT_EQ(s.SelectedWeaponId, "pistol");

    // Saving a single setting writes the whole record, which is how the repaired lists reach the
    // disk.
    f.Data().SaveVibrations(false);
    auto second = SaveFixture::FileRecord();
    ASSERT_TRUE(second->SavedWeaponInfos);
    EXPECT_EQ(second->SavedWeaponInfos->size(), 1u);
    EXPECT_TRUE(second->SavedWeaponInfos->front().WasSelected);
    EXPECT_TRUE(second->CampStatsInfos);
}

// A null list counts as missing and not as damage, so it is rebuilt without an error and without
// setting the file aside.
TEST(SaveFile, NullCampStatsAreRebuiltAtStart) {
    SaveFixture f;
    SaveFixture::WriteFile(SaveSystem::Path(),
                           R"({"CampStatsInfos":null,"SavedWeaponInfos":[{"Id":"shotgun","Level":2}]})");
    f.Data().Init();
    EXPECT_EQ(engine::Log::CountErrors(), 0u);
    auto& s = f.Data().GetSaveInfo();
    ASSERT_TRUE(s.CampStatsInfos);
    EXPECT_EQ(s.CampStatsInfos->size(), 1u);
    // The shotgun stays the sole entry: a list that is present is not topped up with the default
    // pistol.
    EXPECT_EQ(s.SavedWeaponInfos->size(), 1u); // present lists are kept
    EXPECT_EQ(s.SavedWeaponInfos->front().Level, 2);
}

// Unlike a first start, a deletion puts the repaired lists on disk at once, and the manager keeps
// a record in memory so that callers can go on using it.
TEST(SaveFile, DeleteSavesWritesAFreshRepairedRecord) {
    SaveFixture f;
    f.Data().Init();
    f.Data().GetSaveInfo().SoftCount = 500;
    f.Data().SaveToFile();
    f.Data().DeleteSaves();
    ASSERT_TRUE(f.Data().HasSaveInfo());
    auto onDisk = SaveFixture::FileRecord();
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->SoftCount, 0);
    ASSERT_TRUE(onDisk->SavedWeaponInfos);
    EXPECT_EQ(onDisk->SavedWeaponInfos->front().Id, "pistol");
    EXPECT_TRUE(onDisk->CampStatsInfos);
    f.Data().SaveMusic(false); // still usable
    EXPECT_FALSE(SaveFixture::FileRecord()->Music);
}

} // namespace

namespace {

// Using the manager before Init must not overwrite a save it has not read yet. The value 1 goes
// into a record that Init discards, and the 900 on disk survives.
TEST(SaveFile, NothingIsWrittenBeforeTheFileIsRead) {
    SaveFixture f;
    SaveFixture::WriteFile(SaveSystem::Path(), GoodText(900));
    f.Data().GetSaveInfo().SoftCount = 1;
    f.Data().SaveCurrencies();
    // Exactly one such error is expected for the two calls above.
    EXPECT_EQ(engine::Log::CountErrors("asked for before Init"), 1u);
    f.Data().Init();
    EXPECT_EQ(f.Data().GetSaveInfo().SoftCount, 900);
}

// Kinds of entries named "Save.txt" that are there but cannot be read as a file.
struct UnreadableKind {
    const char* name;
    void (*make)(const std::string& path);
    // Checks the entry after it was moved aside, to prove that the same kind of entry was moved
    // and not a copy of its contents.
    bool (*is)(const std::filesystem::path& path);
};

std::vector<UnreadableKind> UnreadableKinds() {
    namespace fs = std::filesystem;
    // Opening a pipe without a writer can block, and a device such as /dev/zero never ends, so a
    // load that simply opened and read these entries could hang the start. The link is checked
    // with symlink_status, which looks at the link itself and not at its target.
    std::vector<UnreadableKind> kinds = {
        {"a folder", [](const std::string& p) { fs::create_directories(p); },
         [](const fs::path& p) { return fs::is_directory(p); }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         [](const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)); }},
    };
    if (::geteuid() != 0) // the superuser reads any file
        kinds.push_back({"a file without read permission",
                         [](const std::string& p) {
                             // The 5 differs from both expected results, 777 and 0, so a file that
                             // was read after all would show up.
                             SaveFixture::WriteFile(p, GoodText(5));
                             fs::permissions(p, fs::perms::none);
                         },
                         [](const fs::path& p) { return fs::is_regular_file(p); }});
    return kinds;
}

// An unreadable entry may still hold the player's progress, so it is renamed as it is. Only then
// is Save.txt written anew, from the backup if there is one and else from a new record.
TEST(SaveFile, AnUnreadableSaveTriesTheBackupAndIsNeverWrittenOver) {
    for (const auto& kind : UnreadableKinds()) {
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (withBackup ? ", with a backup" : ", no backup"));
            SaveFixture f;
            // The folder has to exist before a pipe or link can be made in it; without a backup no
            // WriteFile call has prepared it.
            ASSERT_TRUE(SaveSystem::Init());
            if (withBackup) SaveFixture::WriteFile(SaveSystem::BackupPath(), GoodText(777));
            kind.make(SaveSystem::Path());
            f.Data().Init();
            EXPECT_EQ(engine::Log::CountErrors(), 1u);
            // The total is one, so this phrase and the next must stand in the same message: one
            // report tells both the cause and where the entry went.
            EXPECT_EQ(engine::Log::CountErrors("Save.txt cannot be read"), 1u);
            EXPECT_EQ(engine::Log::CountErrors("kept as Save.corrupt-1.txt"), 1u);
            EXPECT_TRUE(kind.is(SaveSystem::SaveFolder() + "Save.corrupt-1.txt")); // moved aside whole
            EXPECT_EQ(f.Data().GetSaveInfo().SoftCount, withBackup ? 777 : 0);
            auto onDisk = SaveFixture::FileRecord();
            ASSERT_TRUE(onDisk);
            EXPECT_EQ(onDisk->SoftCount, withBackup ? 777 : 0);
        }
    }
}

// When moving the entry aside fails too, Save.txt must not be touched, and the backup becomes the
// place where this run is saved.
TEST(SaveFile, ASaveThatCanBeNeitherReadNorMovedIsLeftAloneAndTheRunIsSavedToTheBackup) {
    SaveFixture f;
    ASSERT_TRUE(SaveSystem::Init());
    SaveFixture::WriteFile(SaveSystem::BackupPath(), GoodText(777));
    std::filesystem::create_directories(SaveSystem::Path());
    // Only moves are refused; other operations, including the write of the backup, go through.
    engine::FileSystem::SetFaultHook(
        [](engine::FileSystem::Op op, const std::filesystem::path&) { return op != engine::FileSystem::Op::Move; });
    f.Data().Init();
    f.Data().GetSaveInfo().SoftCount = 800;
    f.Data().SaveToFile();
    engine::FileSystem::SetFaultHook(nullptr);
    EXPECT_EQ(engine::Log::CountErrors("it is left in place"), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(SaveSystem::Path()));
    // The 800 replaces the 777 here, although a normal save would put the previous record in the
    // backup.
    EXPECT_EQ(SaveInfoFromText(*SaveSystem::LoadBackup()).info->SoftCount, 800);

    // The next start still cannot read Save.txt, and finds the newest state in the backup.
    auto& again = f.Rebuild();
    again.Init();
    EXPECT_EQ(again.GetSaveInfo().SoftCount, 800);
}

// The backup stays one save behind. Init writes 0, saving 10 moves 0 to the backup, and saving 20
// moves 10 there. Losing Save.txt then costs the last save only: the next start gets 10.
TEST(SaveFile, TheBackupIsMadeOnTheSecondSaveAndRestoredWhenTheSaveIsLost) {
    struct Damage {
        const char* name;
        void (*apply)();
    };
    const Damage damages[] = {
        {"corrupt", [] { SaveFixture::WriteFile(SaveSystem::Path(), "{\"SoftCount\":"); }},
        {"empty", [] { SaveFixture::WriteFile(SaveSystem::Path(), ""); }},
        {"missing", [] { std::filesystem::remove(SaveSystem::Path()); }},
        {"unreadable", [] {
             // A folder cannot be created under a name a file still holds, so the file goes first.
             std::filesystem::remove(SaveSystem::Path());
             std::filesystem::create_directories(SaveSystem::Path());
         }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        SaveFixture f;
        f.Data().Init(); // first save: the new record
        EXPECT_FALSE(engine::FileSystem::Exists(SaveSystem::BackupPath()));
        f.Data().GetSaveInfo().SoftCount = 10;
        f.Data().SaveToFile(); // second save: the first becomes the backup
        ASSERT_TRUE(SaveSystem::LoadBackup());
        EXPECT_EQ(SaveInfoFromText(*SaveSystem::LoadBackup()).info->SoftCount, 0);
        f.Data().GetSaveInfo().SoftCount = 20;
        f.Data().SaveToFile();
        EXPECT_EQ(SaveInfoFromText(*SaveSystem::LoadBackup()).info->SoftCount, 10);

        damage.apply();
        auto& again = f.Rebuild();
        // Drops what the first run logged, so the count below covers the second start alone.
        engine::Log::ClearBuffer();
        again.Init();
        EXPECT_EQ(again.GetSaveInfo().SoftCount, 10);
        EXPECT_EQ(engine::Log::CountErrors("the backup save was restored"), 1u);
        // The restored record is back in Save.txt as well.
        EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, 10);
    }
}

// The backup is a file of its own, never a second name of the save file: after a commit whose Save.txt
// could not be written (the backup refreshed, the save left as it was), damage to Save.txt's data in place
// still leaves the backup to load.
TEST(SaveFile, TheBackupIsAFileOfItsOwnWhenTheSaveCouldNotBeWritten) {
    // After the save of 10 the backup holds 0. The failed save of 20 refreshes the backup to 10
    // and leaves Save.txt at 10, so for a moment both hold the same record, which is when sharing
    // one file would be tempting.
    SaveFixture f;
    f.Data().Init();
    f.Data().GetSaveInfo().SoftCount = 10;
    f.Data().SaveToFile();
    // Fails just the temporary file of Save.txt. The backup is written under another name and
    // succeeds.
    engine::FileSystem::SetFaultHook([](engine::FileSystem::Op op, const std::filesystem::path& p) {
        return !(op == engine::FileSystem::Op::WriteTemporary && p.filename() == "Save.txt.tmp");
    });
    f.Data().GetSaveInfo().SoftCount = 20;
    f.Data().SaveToFile();
    engine::FileSystem::SetFaultHook(nullptr);
    EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, 10);
    EXPECT_EQ(SaveInfoFromText(*SaveSystem::LoadBackup()).info->SoftCount, 10);
    {
        // Truncates the existing file instead of replacing it, so a hard link to it would lose its
        // data too. The stream closes at the end of the block, which puts the text on disk before
        // the next start.
        std::ofstream out(SaveSystem::Path(), std::ios::binary | std::ios::trunc);
        out << "{\"SoftCount\":";
    }
    auto& again = f.Rebuild();
    again.Init();
    EXPECT_EQ(again.GetSaveInfo().SoftCount, 10);
}

TEST(SaveFile, TheBackupIsRefreshedOnlyFromRecordsThisRunLoadedOrWrote) {
    // A broken save whose copy cannot be kept aside stays in place; the good backup is never replaced
    // by it, only by records this run writes.
    {
        SaveFixture f;
        SaveFixture::WriteFile(SaveSystem::BackupPath(), GoodText(777));
        SaveFixture::WriteFile(SaveSystem::Path(), "garbage");
        // rfind from position 0 matches names that begin with "Save.corrupt", so each attempt to
        // keep the broken file aside fails, whatever its number.
        engine::FileSystem::SetFaultHook([](engine::FileSystem::Op, const std::filesystem::path& p) {
            return p.filename().string().rfind("Save.corrupt", 0) != 0;
        });
        f.Data().Init();
        engine::FileSystem::SetFaultHook(nullptr);
        EXPECT_EQ(f.Data().GetSaveInfo().SoftCount, 777);
        EXPECT_EQ(SaveSystem::Load(), "garbage");
        // The hook is gone by now, yet Save.txt is still left alone: the choice made in Init holds
        // for the rest of the run, and this save goes to the backup.
        f.Data().SaveCurrentInfo();
        EXPECT_EQ(SaveSystem::Load(), "garbage");
        EXPECT_EQ(SaveInfoFromText(*SaveSystem::LoadBackup()).info->SoftCount, 777);
    }
    // A text put in place of the save during the run is not copied over the backup.
    {
        // The record loaded is 50, the file is swapped for 1 and the run saves 60. The backup must
        // get 50, the state this run knows, and not the stranger's 1.
        SaveFixture f;
        SaveFixture::WriteFile(SaveSystem::Path(), GoodText(50));
        f.Data().Init();
        SaveFixture::WriteFile(SaveSystem::Path(), R"({"SoftCount":1})");
        f.Data().GetSaveInfo().SoftCount = 60;
        f.Data().SaveToFile();
        EXPECT_EQ(SaveInfoFromText(*SaveSystem::LoadBackup()).info->SoftCount, 50);
        EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, 60);
    }
    // Nor is one put in place of (or written into) a save this run wrote: the backup is then made from
    // the text written, not from the file on disk.
    struct Change {
        // The two changes differ in how the file is altered: one goes through WriteAllText, the
        // other rewrites the existing file in place. Neither may bring the 1 into the backup,
        // which must hold the 70 saved before it.
        const char* name;
        void (*apply)();
    };
    const Change changes[] = {
        {"replaced", [] { SaveFixture::WriteFile(SaveSystem::Path(), R"({"SoftCount":1})"); }},
        {"written into", [] {
             std::ofstream out(SaveSystem::Path(), std::ios::binary | std::ios::trunc);
             out << R"({"SoftCount":1})";
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        SaveFixture f;
        f.Data().Init();
        f.Data().GetSaveInfo().SoftCount = 70;
        f.Data().SaveToFile();
        change.apply();
        f.Data().GetSaveInfo().SoftCount = 80;
        f.Data().SaveToFile();
        EXPECT_EQ(SaveInfoFromText(*SaveSystem::LoadBackup()).info->SoftCount, 70);
        EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, 80);
    }
}

// The first start leaves a good Save.txt, which is then broken again. The second copy must take
// the next free number, since reusing 1 would destroy the first.
TEST(SaveFile, TwoBadStartsInARowKeepBothCorruptFiles) {
    SaveFixture f;
    SaveFixture::WriteFile(SaveSystem::Path(), "first bad");
    f.Data().Init();
    SaveFixture::WriteFile(SaveSystem::Path(), "second bad");
    f.Rebuild().Init();
    EXPECT_EQ(engine::FileSystem::ReadAllText(SaveSystem::SaveFolder() + "Save.corrupt-1.txt"), "first bad");
    EXPECT_EQ(engine::FileSystem::ReadAllText(SaveSystem::SaveFolder() + "Save.corrupt-2.txt"), "second bad");
    EXPECT_TRUE(SaveFixture::FileRecord());
}

} // namespace
