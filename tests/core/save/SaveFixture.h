// A data manager over a temporary data folder, injected with player options that list two weapons and
// remote options with one camp stat; optionally inside a running engine.
#pragma once
#include <memory>

#include "core/balance/WeaponInfo.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveSystem.h"
#include "core/save/SaveText.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "sdk/remote/RemoteConfig.h"
#include "support/TempDataDir.h"

struct SaveFixture {
    explicit SaveFixture(bool withEngine = false) {
        // The remote configuration is shared static state, so values set by an earlier test are
        // dropped first.
        sdk::RemoteConfig::Reset();
        if (withEngine) engine = std::make_unique<engine::Engine>();
        pistol.Id = "pistol";
        shotgun.Id = "shotgun";
        // These point at the fixture's own members and are valid only while it lives. The pistol
        // is listed first, and the tests expect it as the default weapon.
        player.Weapons = {&pistol, &shotgun};
        player.DefaultGoldAmount = 100;
        remote.defaultBalanceConfig.campStatsUpgradingStages = {
            {CampStatsType::HitPoints, {500, 600}, {100}}};
        injector = std::make_unique<di::Injector>();
        injector->BindValue<PlayerOptions>(player);
        injector->BindValue<RemoteConfigOptions>(remote);
        injector->BindSignal<WeaponUpgradedSignal>();
        injector->BindSingleton<DataManager>();
    }
    // The manager goes before the engine it may run in. The hooks are static, so clearing them
    // here also covers a test that left early on a failed assertion.
    ~SaveFixture() {
        injector.reset();
        engine.reset();
        engine::FileSystem::SetBeforeRenameHook(nullptr);
        engine::FileSystem::SetFaultHook(nullptr);
    }

    // Gives the same manager until Rebuild; the caller has to call Init on it.
    DataManager& Data() { return injector->Get<DataManager>(); }
    // A fresh manager of a new context (as after a lost region), reading the file again.
    DataManager& Rebuild() {
        // Assigning destroys the old injector, so references from an earlier Data call must not be
        // used afterwards. The data folder stays.
        injector = std::make_unique<di::Injector>();
        injector->BindValue<PlayerOptions>(player);
        injector->BindValue<RemoteConfigOptions>(remote);
        injector->BindSignal<WeaponUpgradedSignal>();
        injector->BindSingleton<DataManager>();
        return Data();
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        // A failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(SaveSystem::Init());
        ASSERT_TRUE(engine::FileSystem::WriteAllText(path, text));
    }
    static std::unique_ptr<SaveInfo> FileRecord() {
        auto text = SaveSystem::Load();
        // Null means no readable text or no record in it, so check before dereferencing.
        if (!text) return nullptr;
        auto result = SaveInfoFromText(*text);
        EXPECT_TRUE(result.issues.empty());
        return std::move(result.info);
    }

    // Declared first and so destroyed last, after the manager and the engine.
    TempDataDir dir;
    std::unique_ptr<engine::Engine> engine;
    WeaponInfo pistol, shotgun;
    PlayerOptions player;
    RemoteConfigOptions remote;
    std::unique_ptr<di::Injector> injector;
};
