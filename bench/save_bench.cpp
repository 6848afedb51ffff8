// The cost of one save: what the main thread pays (the data manager's end-of-frame hand-over of a copy
// of the record to the writer thread) beside a plain dump and file write of the same record, and what
// the writer thread pays for a commit (text, backup refresh, two atomic writes with flush and rename).
// The same for a 50 MB record, whose writes take far longer than a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <unistd.h>

#include "core/save/DataManager.h"
#include "core/save/SaveSystem.h"
#include "core/save/SaveText.h"
#include "core/save/SaveWriter.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"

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

// About 50 MB of text: a mid-game record with a very long list of shown hints.
SaveInfo HugeRecord() {
    SaveInfo s = MidGameRecord();
    s.ShowedOnceHints.reserve(1200000);
    for (int i = 0; i < 1200000; ++i)
        s.ShowedOnceHints.push_back("hint_" + std::to_string(i) + "_shown_once_in_a_very_long_session");
    return s;
}

// Built once for the whole run: a copy per benchmark would hold three of them and skew those after it.
const SaveInfo& HugeRecordOnce() {
    static const SaveInfo record = HugeRecord();
    return record;
}

// The main thread's part of one save in a running game: SaveToFile, then the end-of-frame hand-over
// of a copy to an idle writer (waiting for the writer is outside the measured time).
void MainThreadSave(benchmark::State& state, const SaveInfo& record) {
    Folder folder;
    engine::Log::SetEcho(false);
    {
        engine::Engine engine;
        DataManager data;
        data.Init();
        data.SetSaveInfo(std::make_unique<SaveInfo>(record));
        for (auto _ : state) {
            state.PauseTiming();
            data.FlushAndWait();
            state.ResumeTiming();
            data.SaveToFile();
            data.FlushPendingSave();
        }
        data.FlushAndWait();
    }
    engine::Log::SetEcho(true);
    state.SetLabel(std::to_string(SaveInfoToText(record).size() / 1000) + " kB");
}

void BM_MainThreadSave(benchmark::State& state) {
    MainThreadSave(state, MidGameRecord());
}
BENCHMARK(BM_MainThreadSave)->Unit(benchmark::kMicrosecond);

void BM_MainThreadSave50MB(benchmark::State& state) {
    const SaveInfo& record = HugeRecordOnce();
    MainThreadSave(state, record);
}
BENCHMARK(BM_MainThreadSave50MB)->Unit(benchmark::kMillisecond)->Iterations(10);

// Frames of a game that asks for a save on every frame of 1/60 s while each write of its 50 MB record
// takes far longer: the frames' cost of saving, the longest one, and how many frames handed a copy over.
void BM_FramesSaving50MB(benchmark::State& state) {
    const SaveInfo& record = HugeRecordOnce();
    Folder folder;
    engine::Log::SetEcho(false);
    double longest = 0, total = 0;
    int frames = 0, handOvers = 0;
    {
        engine::Engine engine;
        DataManager data;
        data.Init();
        data.SetSaveInfo(std::make_unique<SaveInfo>(record));
        data.FlushAndWait();
        for (auto _ : state) {
            for (int frame = 0; frame < 240; ++frame) {
                const auto begin = std::chrono::steady_clock::now();
                data.GetSaveInfo().SoftCount = frame;
                data.SaveToFile();
                data.FlushPendingSave();
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
                longest = std::max(longest, ms);
                total += ms;
                handOvers += data.HasPendingSave() ? 0 : 1;
                ++frames;
                std::this_thread::sleep_for(std::chrono::microseconds(16667));
            }
        }
        data.FlushAndWait();
    }
    engine::Log::SetEcho(true);
    state.counters["frames"] = frames;
    state.counters["hand_overs"] = handOvers;
    state.counters["longest_ms"] = longest;
    state.counters["mean_ms"] = total / frames;
}
BENCHMARK(BM_FramesSaving50MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// The writer thread's commit of one record (after the first, so the backup is refreshed each time).
void BM_WriterCommit(benchmark::State& state) {
    Folder folder;
    const SaveInfo record = MidGameRecord();
    SaveWriter writer;
    writer.Reset(std::nullopt, std::nullopt, false);
    SaveInfo changed = record;
    for (auto _ : state) {
        ++changed.SoftCount; // a new text each time
        writer.Submit(changed);
        writer.Wait();
    }
}
BENCHMARK(BM_WriterCommit)->Unit(benchmark::kMicrosecond);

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

void BM_PlainDump50MB(benchmark::State& state) {
    const SaveInfo& record = HugeRecordOnce();
    for (auto _ : state)
        benchmark::DoNotOptimize(Write(record).dump());
}
BENCHMARK(BM_PlainDump50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SerializeOnly(benchmark::State& state) {
    const SaveInfo record = MidGameRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveInfoToText(record));
}
BENCHMARK(BM_SerializeOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
