/*
 * Checks how DataManager keeps the player's save record: what each operation changes in memory,
 * when that reaches the file and what is corrected while loading. A test builds a SaveFixture, may
 * write a save file, calls Init, performs an operation and reads the file back through FileRecord.
 * With an engine, a requested write waits for the end of the frame or for an event such as pause
 * or quit; without one, the tests read the file straight after the call. Scene, clock and unlock
 * information comes in through the callbacks in Links, which each test fills as it needs.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/currency/CurrencyManager.h"
#include "core/model/GameModel.h"
#include "core/save/SaveFixture.h"
#include "core/services/DateManager.h"

namespace {

TEST(DataManager, WritesOfOneFrameAreJoinedAndFlushedAtTheFrameEnd) {
    SaveFixture f(/*withEngine=*/true);
    f.Data().Init();
    // Without this flush the record's first write would still be open and would mix with the one
    // being counted. The log is cleared afterwards for the same reason.
    f.Data().FlushAndWait(); // the new record's first write
    engine::Log::ClearBuffer();
    f.Data().SaveVibrations(false);
    f.Data().SaveBaseHealth(70.f);
    f.Data().AddSavedShowedOnceHints("hint_a");
    EXPECT_TRUE(f.Data().HasPendingSave());
    EXPECT_TRUE(SaveFixture::FileRecord()->Vibrations); // not yet written
    // Three separate save calls came before this frame, yet its end produces a single write
    // holding all of them.
    f.engine->StepFrames(1);
    EXPECT_EQ(engine::Log::Count("Save to file"), 1u);
    f.Data().FlushAndWait(); // the writer thread has it; nothing is pending on the main thread
    EXPECT_FALSE(f.Data().HasPendingSave());
    auto onDisk = SaveFixture::FileRecord();
    EXPECT_FALSE(onDisk->Vibrations);
    EXPECT_EQ(onDisk->CampHP, 70.f);
    EXPECT_EQ(onDisk->ShowedOnceHints, std::vector<std::string>{"hint_a"});
}

TEST(DataManager, PendingWriteIsCarriedOutOnPauseFocusLossQuitAndTeardown) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // fixture as an argument.
        void (*trigger)(SaveFixture&);
    };
    const Case cases[] = {
        {"pause", [](SaveFixture& f) { f.engine->SendApplicationPause(true); }},
        {"focus loss", [](SaveFixture& f) { f.engine->SendApplicationFocus(false); }},
        {"quit", [](SaveFixture& f) { f.engine->SendApplicationQuit(); }},
        {"context teardown", [](SaveFixture& f) { f.injector.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFixture f(true);
        f.Data().Init();
        f.Data().GetSaveInfo().SoftCount = 321;
        // No frame is stepped after this request, so the file can only be up to date if the
        // trigger itself carries out the write.
        f.Data().SaveCurrentInfo();
        c.trigger(f);
        // Only the file is read from here on, since the teardown case has already dropped the
        // injector.
        EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, 321);
    }
    // A change that asks for no write of its own (experience from a kill) waits for the next one, but
    // never outlives the game.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("unsaved change, ") + c.name);
        SaveFixture f(true);
        f.Data().Init();
        // A first write still pending would take the experience along with it and hide whether the
        // mark alone causes one.
        f.Data().FlushAndWait();
        f.Data().GetSaveInfo().PlayerXp = 42.5f;
        // The mark records that memory and file differ without asking for a write. Two frames pass
        // with nothing pending, and only the trigger brings 42.5 to the file.
        f.Data().MarkUnsavedChange();
        f.engine->StepFrames(2);
        EXPECT_FALSE(f.Data().HasPendingSave());
        EXPECT_EQ(SaveFixture::FileRecord()->PlayerXp, 0.f); // not written at the frame's end
        c.trigger(f);
        EXPECT_EQ(SaveFixture::FileRecord()->PlayerXp, 42.5f);
    }
}

TEST(DataManager, WalletAndClockAreCopiedAtWrite) {
    SaveFixture f;
    f.injector->BindSingleton<CurrencyManager>();
    f.injector->BindSignal<OnCurrencyAmountUpdatedSignal>();
    f.injector->BindSignal<OnCurrencyAddedSignal>();
    f.Data().Init();
    auto& wallet = f.injector->Get<CurrencyManager>();
    f.Data().GetSaveInfo().SoftCount = 7;
    f.Data().SaveCurrencies();
    // Until the wallet has been initialised its amounts mean nothing, so the record's own 7 has to
    // survive the write.
    EXPECT_EQ(SaveFixture::FileRecord()->SoftCount, 7) << "before the wallet has read the save";
    wallet.Init();
    // From here the wallet is the source: its 40 replaces the record's 7 at the next write, and
    // the hours come from the callback set below.
    wallet.Currencies = {{CurrencyType::Soft, 40}, {CurrencyType::Hard, 5}, {CurrencyType::Ticket, 2}};
    f.Data().Links().addedHours = [] { return 48.f; };
    f.Data().SaveCurrencies();
    auto onDisk = SaveFixture::FileRecord();
    EXPECT_EQ(onDisk->SoftCount, 40);
    EXPECT_EQ(onDisk->HardCount, 5);
    EXPECT_EQ(onDisk->TicketCount, 2);
    EXPECT_EQ(onDisk->AddedHoursTime, 48.f);
}

TEST(DataManager, PlayerTowersCountIncludesTowersOfTheBuyPopupMode) {
    SaveFixture f;
    f.Data().Init();
    // "a" counts for its stage 2 and "b" for its tower id although its stage is 0. "c" has
    // neither, only a price, so the count is 2.
    f.Data().GetSaveInfo().SavedTowerInfos = {{"a", "", 2, 0}, {"b", "machinegun_1", 0, 10}, {"c", "", 0, 5}};
    EXPECT_EQ(f.Data().GetPlayerTowersCount(), 2);
}

// The snapshot has three regions: a finished one with 2 of 2 waves over, the one under test with 3
// waves, and a later one that must not be saved. Among the points of held ground, tp_1 has only a
// stage, tp_2 only a bought tower and camp_tp both, so each tower mode keeps a different pair.
SaveSceneSnapshot TwoRegions(int inactiveOfSecond, bool heroAlive) {
    SaveSceneSnapshot scene;
    scene.EnemyStates = {
        {"state_1", 1, 2, 2, {{"tp_1", false, "", 2, 30}, {"tp_2", true, "flame_1", 0, 40}}},
        {"state_2", 2, 3, inactiveOfSecond, {{"tp_3", false, "", 1, 10}}},
        {"state_3", 3, 2, 0, {{"tp_4", false, "", 4, 0}}},
    };
    scene.PlayerStateTowerPoints = {{"camp_tp", true, "machinegun_1", 3, 5}};
    scene.HeroAlive = heroAlive;
    return scene;
}

TEST(DataManager, SaveStatesCountsTheLastWaveOnlyOnceTheFightIsWon) {
    struct Case {
        const char* name;
        int inactive;
        bool heroAlive;
        bool enemyAttacking;
        int expectedSecond; // 0: not saved
    };
    // With 3 of 3 waves ended, the last one counts only if the hero lives and no enemy is
    // attacking; otherwise 3 becomes 2. With 1 of 3 ended, attackers make no difference. With none
    // ended, the region gets no record.
    const Case cases[] = {
        {"mid-region", 1, true, true, 1},
        {"all waves ended, fight over", 3, true, false, 3},
        {"last wave still being fought", 3, true, true, 2},
        {"fight ended with the hero dead", 3, false, false, 2},
        {"nothing done", 0, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFixture f;
        GameModel model;
        // One attacking enemy is enough for the fight to count as still going on.
        if (c.enemyAttacking) model.AttackingEnemies().emplace_back();
        f.injector->BindValue<IGameModel>(model);
        auto& data = f.Data();
        data.Init();
        data.Links().scene = [&] { return TwoRegions(c.inactive, c.heroAlive); };
        // Region 2 is the current one, so state_3 stays out of the result however the case turns
        // out.
        data.Links().currentEnemyStateNum = [] { return 2; };
        data.SaveStates(true);
        auto& states = data.GetSaveInfo().SavedStates;
        ASSERT_GE(states.size(), 1u);
        EXPECT_EQ(states[0].Id, "state_1");
        EXPECT_EQ(states[0].DoneWavesCount, 2);
        if (c.expectedSecond == 0) {
            EXPECT_EQ(states.size(), 1u);
        } else {
            ASSERT_EQ(states.size(), 2u); // the walk stops after the current region
            EXPECT_EQ(states[1].DoneWavesCount, c.expectedSecond);
        }
        EXPECT_EQ(SaveFixture::FileRecord()->SavedStates.size(), states.size());
    }
}

TEST(DataManager, SaveTowersKeepsThePointsOfHeldRegionsInEitherMode) {
    for (bool popupMode : {false, true}) {
        SCOPED_TRACE(popupMode ? "tower-popup mode" : "stage mode");
        SaveFixture f;
        // The mode is chosen before Init, so the manager sees it from the start.
        f.remote.enableTowerPopup = popupMode;
        f.Data().Init();
        f.Data().Links().scene = [] { return TwoRegions(1, true); };
        // Only state_1 is held, so tp_3 and tp_4 are left out in both modes. The camp's own point
        // needs no such record and appears in both results.
        f.Data().GetSaveInfo().SavedStates = {{"state_1", 2}};
        f.Data().SaveTowers();
        auto& towers = f.Data().GetSaveInfo().SavedTowerInfos;
        std::vector<std::string> ids;
        for (auto& t : towers)
            ids.push_back(t.Id);
        if (popupMode) {
            EXPECT_EQ(ids, (std::vector<std::string>{"tp_2", "camp_tp"}));
            EXPECT_EQ(towers[0].TowerId, "flame_1");
            EXPECT_EQ(towers[0].StageNumber, 0);
            EXPECT_EQ(towers[0].SavedPrice, 40);
        } else {
            EXPECT_EQ(ids, (std::vector<std::string>{"tp_1", "camp_tp"}));
            EXPECT_EQ(towers[0].TowerId, "");
            EXPECT_EQ(towers[0].StageNumber, 2);
        }
        // One point qualifies by its tower id in popup mode and by its stage in the other, so the
        // count is 2 either way.
        EXPECT_EQ(f.Data().GetPlayerTowersCount(), 2);
        EXPECT_EQ(engine::Log::Count("Saving towers"), 1u);
    }
}

// A point of a held region that has not been shown yet keeps the record it had; the shown ones are
// written anew.
TEST(DataManager, SaveTowersKeepsTheRecordOfAPointNotShownYet) {
    SaveFixture f;
    f.Data().Init();
    f.Data().Links().scene = [] {
        SaveSceneSnapshot scene = TwoRegions(1, true);
        // The final false marks the point as not shown. Its stage and price in the scene are 0,
        // and writing those would wipe the saved 3 and 70.
        scene.EnemyStates[0].TowerPoints.push_back({"tp_hidden", false, "", 0, 0, 0, false});
        return scene;
    };
    f.Data().GetSaveInfo().SavedStates = {{"state_1", 2}};
    // The old tp_1 record has stage 1 where the scene has 2, so the result shows which one was
    // used. The saved order is also the reverse of the scene's, and the result follows the scene.
    f.Data().GetSaveInfo().SavedTowerInfos = {{"tp_hidden", "", 3, 70}, {"tp_1", "", 1, 5}};
    f.Data().SaveTowers();
    const auto& towers = f.Data().GetSaveInfo().SavedTowerInfos;
    ASSERT_EQ(towers.size(), 3u);
    EXPECT_EQ(towers[0].Id, "tp_1");
    EXPECT_EQ(towers[0].StageNumber, 2) << "a shown point is written from the scene";
    EXPECT_EQ(towers[1].Id, "tp_hidden");
    EXPECT_EQ(towers[1].StageNumber, 3);
    EXPECT_EQ(towers[1].SavedPrice, 70);
    EXPECT_EQ(towers[2].Id, "camp_tp");
}

TEST(DataManager, WeaponOperations) {
    SaveFixture f;
    f.Data().Init();
    // Only the shotgun counts as unlocked, which is why it starts at level 1 and the rifle at 0
    // after the same call.
    f.Data().Links().isWeaponUnlocked = [](const std::string& id) { return id == "shotgun"; };
    std::vector<std::string> upgraded;
    auto c = f.injector->Get<WeaponUpgradedSignal>().AddListener(
        [&](const std::string& id) { upgraded.push_back(id); });

    f.Data().UpgradeOrUnlockWeapon("shotgun"); // unlocked by level, not owned: level 1
    f.Data().UpgradeOrUnlockWeapon("rifle");   // locked: level 0
    f.Data().UpgradeOrUnlockWeapon("pistol");  // owned at 0: level 1
    // The signal is sent for all three, including the rifle that was only recorded at level 0.
    EXPECT_EQ(upgraded, (std::vector<std::string>{"shotgun", "rifle", "pistol"}));
    // The pistol is there from Init and stays first; the other two are appended in the order of
    // the calls.
    auto& w = *f.Data().GetSaveInfo().SavedWeaponInfos;
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].Level, 1);
    EXPECT_EQ(w[1].Level, 1);
    EXPECT_EQ(w[2].Level, 0);

    // Selecting a weapon that has no record adds one, so the file goes from three weapons to four.
    f.Data().SelectWeapon("flamethrower");
    EXPECT_EQ(f.Data().GetSaveInfo().SelectedWeaponId, "flamethrower");
    EXPECT_TRUE(f.Data().GetSaveInfo().SavedWeaponInfos->back().WasSelected);
    EXPECT_EQ(SaveFixture::FileRecord()->SavedWeaponInfos->size(), 4u);
}

TEST(DataManager, WeaponLevelsStayWithinTheirTableAndTheStageIsNeverBelowTheFirst) {
    SaveFixture f;
    f.remote.defaultBalanceConfig.weaponInfos = {{"pistol", 0, 1, false, {{}, {}}}}; // levels 0 and 1
    sdk::RemoteConfig::InitializeNow(); // the table in force is final
    // The file has to exist before Init, because loading is when the values are brought back into
    // range.
    SaveFixture::WriteFile(SaveSystem::Path(),
                           R"({"PlayerUpgradingStage":-4,"SavedWeaponInfos":[{"Id":"pistol","Level":9},{"Id":"unknown","Level":4}]})");
    f.Data().Init();
    EXPECT_EQ(f.Data().GetSaveInfo().PlayerUpgradingStage, 0);
    EXPECT_EQ(engine::Log::CountErrors("the hero's stage -4 is below the first"), 1u);
    auto& weapons = *f.Data().GetSaveInfo().SavedWeaponInfos;
    // Two table entries mean levels 0 and 1, so 9 comes down to 1.
    EXPECT_EQ(weapons[0].Level, 1);
    EXPECT_EQ(weapons[1].Level, 4); // no table to hold it to
    EXPECT_EQ(engine::Log::CountErrors("weapon pistol at level 9 has only 2 levels"), 1u);
    // The pistol is at its last level, so the upgrade changes nothing and is logged as an error.
    f.Data().UpgradeOrUnlockWeapon("pistol");
    EXPECT_EQ(weapons[0].Level, 1);
    EXPECT_EQ(engine::Log::CountErrors("UpgradeOrUnlockWeapon -> weapon pistol"), 1u);
    EXPECT_EQ(SaveFixture::FileRecord()->SavedWeaponInfos->front().Level, 1);
}

TEST(DataManager, AStagePastTheLastAndExperienceOutOfRangeAreBroughtBackWithAnError) {
    struct Case {
        const char* save;
        int stage;
        float xp;
        const char* error; // nullptr: none
    };
    // Three player levels allow stages 0 to 2, so 12 becomes 2 while its experience of 50 is kept.
    // Experience may run from 0 to 1e9 with both ends included: exactly 1e9 passes without an
    // error, while 3e9 comes down to it.
    const Case cases[] = {
        {R"({"PlayerUpgradingStage":12,"PlayerXp":50})", 2, 50.f, "the hero's stage 12 is past the last; kept at 2"},
        {R"({"PlayerUpgradingStage":99})", 2, 0.f, "the hero's stage 99 is past the last"},
        {R"({"PlayerUpgradingStage":2,"PlayerXp":1e9})", 2, 1e9f, nullptr},
        {R"({"PlayerXp":1e30})", 0, 1e9f, "the hero's experience 1e+30 is outside 0..1e+09; kept at 1e+09"},
        {R"({"PlayerXp":3e9})", 0, 1e9f, "the hero's experience 3e+09"},
        {R"({"PlayerXp":-100})", 0, 0.f, "the hero's experience -100 is outside 0..1e+09; kept at 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        engine::Log::ClearBuffer();
        SaveFixture f;
        f.remote.defaultBalanceConfig.playerLevelInfos = {{{}, 10, 100}, {{}, 20, 200}, {{}, 30, 300}};
        sdk::RemoteConfig::InitializeNow();
        SaveFixture::WriteFile(SaveSystem::Path(), c.save);
        f.Data().Init();
        EXPECT_EQ(f.Data().GetSaveInfo().PlayerUpgradingStage, c.stage);
        EXPECT_EQ(f.Data().GetSaveInfo().PlayerXp, c.xp);
        // The shared prefix counts all hero corrections together, so a case that puts one value
        // right must not complain about the other.
        EXPECT_EQ(engine::Log::CountErrors("DataManager -> InitSaveInfo -> the hero's"), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(engine::Log::CountErrors(c.error), 1u);
        }
    }
}

TEST(DataManager, CampStagesGetOneEntryPerStatHoweverManyRecordsTheListHas) {
    SaveFixture f;
    // 5000 records for the same stat must still leave a single entry in the save: entries go by
    // stat and not by record.
    f.remote.defaultBalanceConfig.campStatsUpgradingStages.assign(5000, {CampStatsType::HitPoints, {500}, {100}});
    f.Data().Init();
    EXPECT_EQ(f.Data().GetSaveInfo().CampStatsInfos->size(), 1u);
}

TEST(DataManager, SettingsAndAppendedEntries) {
    SaveFixture f;
    f.Data().Init();
    int soundChanges = 0;
    f.Data().Links().onSoundsStateChange = [&] { ++soundChanges; };
    engine::Log::ClearBuffer();
    // A repeated value still costs a write; only the callback depends on the value having changed.
    f.Data().SaveSounds(true); // same value: written, not announced
    EXPECT_EQ(soundChanges, 0);
    EXPECT_EQ(engine::Log::Count("Save to file"), 1u);
    f.Data().SaveSounds(false);
    EXPECT_EQ(soundChanges, 1);

    f.Data().AddDoneTutorial(TutorialType::Basic, false);
    // The same tutorial with the other flag is a second entry and does not replace the first.
    f.Data().AddDoneTutorial(TutorialType::Basic, true);
    EXPECT_EQ(SaveFixture::FileRecord()->DoneTutorials.size(), 2u);

    f.Data().UnlockTowerIfNeed("flame_1");
    engine::Log::ClearBuffer();
    // The tower is already on the list, so this call neither adds a duplicate nor writes the file.
    f.Data().UnlockTowerIfNeed("flame_1");
    EXPECT_EQ(engine::Log::Count("Save to file"), 0u);
    EXPECT_EQ(f.Data().GetSaveInfo().UnlockedTowers.size(), 1u);
}

TEST(DataManager, ResetProgressKeepsRegionsAndRebuildsTheStart) {
    SaveFixture f;
    f.Data().Init();
    auto& s = f.Data().GetSaveInfo();
    s.SavedStates = {{"state_1", 2}};
    s.PlayerXp = 900.f;
    s.HardCount = 9;
    s.SavedWeaponInfos->push_back({"shotgun", 3, true});
    s.SelectedWeaponId = "shotgun";
    // Regions and hard currency survive. Experience goes back to 0, soft currency to 100, and the
    // weapons to a single record with the pistol selected.
    f.Data().ResetProgress();
    // The checks use the file and not the reference above, which proves that the reset also wrote
    // its result.
    auto onDisk = SaveFixture::FileRecord();
    EXPECT_EQ(onDisk->SavedStates.size(), 1u);
    EXPECT_EQ(onDisk->HardCount, 9);
    EXPECT_EQ(onDisk->SoftCount, 100);
    EXPECT_EQ(onDisk->PlayerXp, 0.f);
    EXPECT_TRUE(onDisk->ProgressResetted);
    EXPECT_EQ(onDisk->SelectedWeaponId, "pistol");
    ASSERT_EQ(onDisk->SavedWeaponInfos->size(), 1u);
}

} // namespace

// The saved hours offset is the clock's before the offers compare their dates with "now".
TEST(DataManagerClock, SavedHoursOffsetIsLoadedBeforeOffersLookAtTheClock) {
    SaveFixture f;
    SaveInfo saved;
    saved.AddedHoursTime = 48.f;
    SaveFixture::WriteFile(SaveSystem::Path(), SaveInfoToText(saved));
    // The clock is static and may hold a value from an earlier test. Starting at 0 means that 48
    // in the callback can only have come from the loaded save.
    DateManager::SetAddedHoursAmount(0.f);
    // An offset of -1 is never set here, so it would show that the callback did not run at all.
    float seen = -1.f;
    f.Data().Links().updateLockedOffers = [&] { seen = DateManager::AddedHoursAmount(); };
    f.Data().Init();
    EXPECT_FLOAT_EQ(seen, 48.f);
    // Puts the shared clock back so that later tests do not run 48 hours ahead.
    DateManager::SetAddedHoursAmount(0.f);
}
