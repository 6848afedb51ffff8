/*
 * Checks that services take their values from the save record and the option components, and
 * follow later changes to them. The fixture binds the existing objects as values and the services
 * as singletons, then the test changes a source and asks the service again. Template registrations
 * and the clock's offset are static, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/options/OptimizationOptions.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/services/DateManager.h"
#include "core/services/HapticManager.h"
#include "core/services/TimeManager.h"
#include "di/Injector.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

// The services read their values from the saved data and the option components they are injected with.
class ServiceSources : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        auto* options = engine::GameObject::Create("Options");
        remote = &options->AddComponent<RemoteConfigOptions>();
        optimization = &options->AddComponent<OptimizationOptions>();
        auto info = std::make_unique<SaveInfo>();
        // The pointer is taken before the move, which leaves info null. It lets the test change
        // the record that the DataManager now holds.
        save = info.get();
        data.SetSaveInfo(std::move(info));
        in.BindValue<RemoteConfigOptions>(*remote);
        in.BindValue<OptimizationOptions>(*optimization);
        in.BindValue<DataManager>(data);
        in.BindSingleton<TimeManager>();
        in.BindSingleton<HapticManager>();
        in.BindSingleton<DateManager>();
        in.BindSingleton<PrefabsManager>();
    }
    void TearDown() override {
        DateManager::SetAddedHoursAmount(0);
        engine::Resources::ClearTemplates();
        engine::Log::SetEcho(true);
    }
    // Declared first, so it is destroyed last, after the injector and the data.
    engine::Engine engine;
    di::Injector in;
    DataManager data;
    SaveInfo* save = nullptr;
    RemoteConfigOptions* remote = nullptr;
    OptimizationOptions* optimization = nullptr;
};

TEST_F(ServiceSources, SpeedValuesVibrationsClockAndStartUpTemplates) {
    auto& time = in.Get<TimeManager>();
    remote->SetTimeIncreasingValues({1.5f, 2.f});
    time.SetTimeIncreasingStage(1);
    EXPECT_EQ(time.TimeIncreaseValue(), 2.f);
    // The stage is still 1, but the list is now empty, so the value falls back to normal speed.
    remote->SetTimeIncreasingValues({});
    EXPECT_EQ(time.TimeIncreaseValue(), 1.f);

    sdk::haptics::Haptics::ClearPlayed();
    save->Vibrations = false;
    in.Get<HapticManager>().Vibrate(sdk::haptics::HapticPatterns::Warning);
    EXPECT_TRUE(sdk::haptics::Haptics::Played().empty());
    // The manager exists already, so this shows that the setting is read at each call.
    save->Vibrations = true;
    in.Get<HapticManager>().Vibrate(sdk::haptics::HapticPatterns::Warning);
    EXPECT_EQ(sdk::haptics::Haptics::Played().size(), 1u);

    save->AddedHoursTime = 48.f;
    // Without an argument, Init takes the offset from the save record.
    in.Get<DateManager>().Init();
    EXPECT_EQ(DateManager::AddedHoursAmount(), 48.f);
    DateManager::SetAddedHoursAmount(5.f);
    ASSERT_TRUE(data.Links().addedHours);
    // The record still says 48 at this point; the link has to give the clock's current 5.
    EXPECT_EQ(data.Links().addedHours(), 5.f) << "the save copies the clock's offset";

    // The template has to be registered before Init, which fills the cache from the two lists of
    // enumeration values below.
    engine::Resources::RegisterTemplate("Prefabs/Towers/Tesla/Tesla_2", [](engine::GameObject* parent) {
        return engine::GameObject::Create("Tesla", parent);
    });
    optimization->CahcedPrefabs = {static_cast<int>(Prefabs::AudioSourceObject)};
    optimization->CachedTowers = {static_cast<int>(TowerType::Tesla_2)};
    auto& prefabs = in.Get<PrefabsManager>();
    prefabs.Init();
    EXPECT_EQ(prefabs.CachedPrefabsCount(), 2u);
    // With the templates gone, the tower can only come from what Init stored.
    engine::Resources::ClearTemplates();
    EXPECT_TRUE(prefabs.LoadPrefab(TowerType::Tesla_2)) << "served from the start-up cache";
}

} // namespace
