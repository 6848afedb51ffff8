#include <gtest/gtest.h>

#include "core/save/SaveFixture.h"
#include "core/services/DateManager.h"

namespace {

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
    bool recordKept;  // the file still gives a record (with defaults for its bad values)
    int expectedSoft; // SoftCount after loading without a backup
};

// A record whose member `key` holds brackets nested `depth` deep.
std::string DeeplyNested(const char* key, int depth) {
    return std::string("{\"SoftCount\":50,\"") + key + "\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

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
    };
}

TEST(SaveFile, HostileFilesLoadWithOneErrorAndAreKeptAside) {
    for (const auto& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        SaveFixture f;
        SaveFixture::WriteFile(SaveSystem::Path(), c.text);
        f.Data().Init();

        EXPECT_EQ(engine::Log::CountErrors(), 1u);
        EXPECT_EQ(engine::Log::CountErrors("DataManager -> Init -> Save.txt"), 1u);
        auto aside = engine::FileSystem::ReadAllText(SaveSystem::SaveFolder() + "Save.corrupt-1.txt");
        ASSERT_TRUE(aside);
        EXPECT_EQ(*aside, c.text);

        auto& s = f.Data().GetSaveInfo();
        EXPECT_EQ(s.SoftCount, c.expectedSoft);
        EXPECT_EQ(s.BundleId.has_value(), !c.recordKept); // a new record carries the app version
        EXPECT_GE(s.AddedHoursTime, 0.f);
        EXPECT_LE(s.AddedHoursTime, 24.f * 365.f * 100.f);
        ASSERT_TRUE(s.SavedWeaponInfos);
        EXPECT_EQ(s.SavedWeaponInfos->front().Id, "pistol");

        // The file holds a clean record again, and the game plays on.
        auto onDisk = SaveFixture::FileRecord();
        ASSERT_TRUE(onDisk);
        f.Data().SaveBaseHealth(12.f);
        EXPECT_EQ(SaveFixture::FileRecord()->CampHP, 12.f);
        EXPECT_EQ(engine::Log::CountErrors(), 1u);
    }
}

TEST(SaveFile, GoodBackupIsPreferredToANewRecord) {
    for (const auto& c : HostileCases()) {
        if (c.recordKept) continue;
        SCOPED_TRACE(c.name);
        SaveFixture f;
        SaveFixture::WriteFile(SaveSystem::BackupPath(), GoodText(777));
        SaveFixture::WriteFile(SaveSystem::Path(), c.text);
        f.Data().Init();
        EXPECT_EQ(f.Data().GetSaveInfo().SoftCount, 777);
        EXPECT_EQ(engine::Log::CountErrors("the backup save was restored"), 1u);
        EXPECT_EQ(engine::Log::CountErrors(), 1u);
        EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, 777);
    }
}

TEST(SaveFile, BadBackupStillGivesANewRecord) {
    SaveFixture f;
    SaveFixture::WriteFile(SaveSystem::BackupPath(), "{\"SoftCount\":");
    SaveFixture::WriteFile(SaveSystem::Path(), "garbage");
    f.Data().Init();
    EXPECT_EQ(engine::Log::CountErrors(), 1u);
    EXPECT_EQ(engine::Log::CountErrors("a new save was made"), 1u);
    EXPECT_TRUE(f.Data().GetSaveInfo().BundleId);
}

TEST(SaveFile, InterruptedWriteLeavesTheOldSaveWhole) {
    SaveFixture f;
    f.Data().Init();
    f.Data().GetSaveInfo().SoftCount = 10;
    f.Data().SaveToFile();
    const auto before = SaveSystem::Load();

    engine::FileSystem::SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
    f.Data().GetSaveInfo().SoftCount = 20;
    f.Data().SaveToFile();
    engine::FileSystem::SetBeforeRenameHook(nullptr);

    EXPECT_EQ(SaveSystem::Load(), before);
    EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, 10);
    EXPECT_GE(engine::Log::CountErrors("SaveSystem -> Save"), 1u);
    EXPECT_FALSE(engine::FileSystem::Exists(SaveSystem::Path() + ".tmp"));

    // The next context reads the whole old save, and the next write succeeds.
    auto& again = f.Rebuild();
    again.Init();
    EXPECT_EQ(again.GetSaveInfo().SoftCount, 10);
}

TEST(SaveFile, FirstStartWritesTheNewRecordThenTheRepairedMembers) {
    SaveFixture f;
    const SaveDateTime now = *ParseDateTime("2026-03-04T05:06:07");
    DateManager::SetDeviceClock([now] { return now; });
    f.Data().Init();
    DateManager::SetDeviceClock({});
    EXPECT_EQ(engine::Log::CountErrors(), 0u);
    auto first = SaveFixture::FileRecord();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->CampStatsInfos);
    EXPECT_FALSE(first->SavedWeaponInfos);
    EXPECT_EQ(first->BundleId, engine::Application::version);
    EXPECT_EQ(first->FirtStartDate, now);

    auto& s = f.Data().GetSaveInfo();
    ASSERT_TRUE(s.CampStatsInfos);
    ASSERT_EQ(s.CampStatsInfos->size(), 1u);
    EXPECT_EQ(s.CampStatsInfos->front().StageNum, 0);
    EXPECT_EQ(s.SelectedWeaponId, "pistol");

    f.Data().SaveVibrations(false);
    auto second = SaveFixture::FileRecord();
    ASSERT_TRUE(second->SavedWeaponInfos);
    EXPECT_EQ(second->SavedWeaponInfos->size(), 1u);
    EXPECT_TRUE(second->SavedWeaponInfos->front().WasSelected);
    EXPECT_TRUE(second->CampStatsInfos);
}

TEST(SaveFile, NullCampStatsAreRebuiltAtStart) {
    SaveFixture f;
    SaveFixture::WriteFile(SaveSystem::Path(),
                           R"({"CampStatsInfos":null,"SavedWeaponInfos":[{"Id":"shotgun","Level":2}]})");
    f.Data().Init();
    EXPECT_EQ(engine::Log::CountErrors(), 0u);
    auto& s = f.Data().GetSaveInfo();
    ASSERT_TRUE(s.CampStatsInfos);
    EXPECT_EQ(s.CampStatsInfos->size(), 1u);
    EXPECT_EQ(s.SavedWeaponInfos->size(), 1u); // present lists are kept
    EXPECT_EQ(s.SavedWeaponInfos->front().Level, 2);
}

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

TEST(SaveFile, NothingIsWrittenBeforeTheFileIsRead) {
    SaveFixture f;
    SaveFixture::WriteFile(SaveSystem::Path(), GoodText(900));
    f.Data().GetSaveInfo().SoftCount = 1;
    f.Data().SaveCurrencies();
    EXPECT_EQ(engine::Log::CountErrors("asked for before Init"), 1u);
    f.Data().Init();
    EXPECT_EQ(f.Data().GetSaveInfo().SoftCount, 900);
}

TEST(SaveFile, AnUnreadableSaveIsMovedAsideBeforeANewOneIsWritten) {
    SaveFixture f;
    ASSERT_TRUE(SaveSystem::Init());
    std::filesystem::create_directories(SaveSystem::Path()); // there, but not a file that can be read
    f.Data().Init();
    EXPECT_EQ(engine::Log::CountErrors("Save.txt cannot be read; kept as Save.corrupt-1.txt"), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(SaveSystem::SaveFolder() + "Save.corrupt-1.txt"));
    EXPECT_TRUE(SaveFixture::FileRecord());
}

} // namespace
