// The cost of one save write of a typical mid-game record: the game's atomic write (text, backup copy,
// temporary file, flush, rename) beside a plain dump and file write of the same record.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/save/SaveSystem.h"
#include "core/save/SaveText.h"
#include "engine/Application.h"

namespace {

SaveInfo MidGameRecord() {
    SaveInfo s;
    s.PlayerUpgradingStage = 6;
    s.CampStatsInfos = std::vector<CurrentCampStatsInfo>{{CampStatsType::HitPoints, 3, 120}};
    for (int i = 0; i < 12; ++i)
        s.SavedTowerInfos.push_back({"tp_" + std::to_string(i), "", 1 + i % 3, 40 + i});
    for (int i = 0; i < 9; ++i)
        s.SavedStates.push_back({"state_" + std::to_string(i + 1), 3});
    s.SelectedWeaponId = "rifle";
    s.SavedWeaponInfos =
        std::vector<SavedWeaponInfo>{{"pistol", 4, true}, {"shotgun", 3, true}, {"rifle", 2, true}};
    s.UnlockedTowers = {"flame_1", "freeze_1"};
    s.PlayerXp = 2875.5f;
    s.SoftCount = 4312;
    s.HardCount = 38;
    s.TicketCount = 2;
    s.BundleId = "0.1.0";
    s.DoneTutorials = {TutorialType::Basic, TutorialType::Basic_CurrencyCollecting, TutorialType::Upgrade};
    s.ShowedOnceHints = {"hint_camp", "hint_tower", "hint_flag"};
    s.SavedDailyDatas = {{CurrencyType::Soft, 120, *ParseDateTime("2026-12-26T00:00:00"), false},
                         {CurrencyType::Hard, 3, *ParseDateTime("2026-12-26T00:00:00"), true}};
    s.ShowingOffers = {
        {"starter_pack", true, *ParseDateTime("2026-12-26T10:00:00"), *ParseDateTime("2026-12-27T10:00:00")}};
    s.LockedOffers = {{"no_ads", false, MinDateTime(), MinDateTime()}};
    s.ShowedOncePhrasesIds = {"hello", "camp_hit", "first_win"};
    s.CampHP = 812.f;
    s.WatchedRewarded = 14;
    s.DoneLevelsCountingRewardeds = 9;
    s.FirtStartDate = *ParseDateTime("2026-12-01T09:30:00.5");
    s.SavedClasterEvents = {{ClasterEventType::RV_Watched, 2}, {ClasterEventType::LevelAchieved, 1}};
    s.TriedWeapon = {"flamethrower"};
    return s;
}

struct Folder {
    Folder() {
        path = std::filesystem::temp_directory_path() / ("ironcamp-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::Application::persistentDataPath = path.string();
        SaveSystem::Init();
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_SaveWrite(benchmark::State& state) {
    Folder folder;
    const SaveInfo record = MidGameRecord();
    for (auto _ : state) {
        bool ok = SaveSystem::Save(SaveInfoToText(record));
        benchmark::DoNotOptimize(ok);
    }
    state.SetLabel(std::to_string(SaveInfoToText(record).size()) + " bytes");
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

void BM_PlainDumpAndWrite(benchmark::State& state) {
    Folder folder;
    const SaveInfo record = MidGameRecord();
    const auto file = folder.path / "Plain.txt";
    for (auto _ : state) {
        const std::string text = Write(record).dump();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        benchmark::DoNotOptimize(out.good());
    }
}
BENCHMARK(BM_PlainDumpAndWrite)->Unit(benchmark::kMicrosecond);

void BM_SerializeOnly(benchmark::State& state) {
    const SaveInfo record = MidGameRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveInfoToText(record));
}
BENCHMARK(BM_SerializeOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
