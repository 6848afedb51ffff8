#include <gtest/gtest.h>
#include <unistd.h>

#include "core/balance/GameAssets.h"
#include "core/options/OptimizationOptions.h"
#include "core/options/OptionsRoot.h"
#include "core/options/OptionsSceneData.h"
#include "core/options/PlayerOptions.h"
#include "core/options/TowerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "di/Injector.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "sdk/remote/RemoteConfig.h"
#include "support/TempDataDir.h"

namespace {

struct SceneDataFixture {
    SceneDataFixture() {
        sdk::RemoteConfig::Reset();
        auto* object = engine::GameObject::Create("Options");
        root = &object->AddComponent<OptionsRoot>();
    }
    engine::Engine engine;
    TempDataDir dir;
    OptionsRoot* root = nullptr;
};

// Points the assets folder at a temporary copy holding one scene file.
struct TempAssets {
    explicit TempAssets(const std::string& sceneText) : original(engine::Resources::AssetsDir()) {
        auto folder =
            std::filesystem::temp_directory_path() / ("ironcamp-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "scenes");
        std::filesystem::copy(original / "Resources", folder / "Resources",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        engine::FileSystem::WriteAllText(folder / "scenes" / "MainScene.json", sceneText);
        engine::Resources::SetAssetsDir(folder);
        path = folder;
    }
    ~TempAssets() {
        engine::Resources::SetAssetsDir(original);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path original, path;
};

TEST(OptionsSceneData, TheMainSceneDataLoadsCleanlyAndBindsInOrder) {
    SceneDataFixture f;
    BuildOptions(*f.root);
    EXPECT_EQ(engine::Log::CountErrors(), 0u);
    std::vector<std::string> names;
    for (auto* option : f.root->options)
        names.push_back(option->SectionName());
    EXPECT_EQ(names, (std::vector<std::string>{"CommonOptions", "EnemyOptions", "PlayerOptions",
                                               "TowerOptions", "StatesOptions", "SoundsOptions",
                                               "HintsOptions", "OptimizationOptions", "ButtonOptions",
                                               "CharacterPhrasesOptions", "RemoteConfigOptions"}));

    di::Injector in;
    f.root->BindOptions(in);
    std::vector<std::string> bound;
    for (auto& b : in.Bindings())
        bound.push_back(b.name);
    EXPECT_EQ(bound, names);

    auto& player = in.Get<PlayerOptions>();
    EXPECT_EQ(PlayerOptions::Instance, &player);
    ASSERT_FALSE(player.Weapons.empty());
    EXPECT_EQ(player.Weapons.front()->Id, "pistol");
    EXPECT_GT(player.DefaultGoldAmount, 0);
    EXPECT_FALSE(in.Get<TowerOptions>().AllTowers.empty());
    EXPECT_EQ(in.Get<OptimizationOptions>().MovingEaseX, tween::Ease::InBack);
    EXPECT_EQ(in.Get<OptimizationOptions>().CoinsRotatingAxis, glm::vec3(0, 0, 1));

    auto& remote = in.Get<RemoteConfigOptions>();
    EXPECT_EQ(RemoteConfigOptions::Instance, &remote);
    EXPECT_EQ(remote.InterGlobalDelayTime(), 120); // the scene carries the remote defaults
    EXPECT_FALSE(remote.TimeIncreasingValues().empty());
    EXPECT_GT(remote.WeaponTrialDuration(), 0);
    EXPECT_FALSE(remote.PlayerLevelInfos().empty());
    EXPECT_FALSE(remote.CampStatsUpgradingStages().empty());
    // Every player weapon has a balance record of the same id.
    for (auto* weapon : player.Weapons) {
        bool found = false;
        for (auto& record : remote.WeaponInfos())
            found = found || record.Id == weapon->Id;
        EXPECT_TRUE(found) << weapon->Id;
    }
    // Every tower kind's chain ends.
    for (auto& tower : GameAssets::Towers()) {
        int steps = 0;
        for (const TowerInfo* t = tower.get(); t && steps < 20; t = t->NextTower)
            ++steps;
        EXPECT_LT(steps, 20) << tower->Id;
    }
}

TEST(OptionsSceneData, BadSceneDataIsAnErrorNamingTheFileAndKey) {
    {
        SceneDataFixture f;
        TempAssets assets(R"({"Options": {"PlayerOptions": {"DefaultGoldAmount": "lots", "MaxCoinSounds": 7},
                                          "ButtonOptions": 3}})");
        BuildOptions(*f.root);
        EXPECT_EQ(engine::Log::CountErrors("scenes/MainScene.json: PlayerOptions.DefaultGoldAmount"), 1u);
        EXPECT_EQ(engine::Log::CountErrors("scenes/MainScene.json: ButtonOptions"), 1u);
        auto* player = f.root->gameObject().FindInChildren("PlayerOptions")->GetComponent<PlayerOptions>();
        EXPECT_EQ(player->DefaultGoldAmount, 0); // the component's value
        EXPECT_EQ(player->MaxCoinSounds, 7);
    }
    {
        SceneDataFixture f;
        TempAssets assets("{\"Options\": {");
        BuildOptions(*f.root);
        EXPECT_EQ(engine::Log::CountErrors("scenes/MainScene.json is not a JSON object"), 1u);
        EXPECT_EQ(f.root->options.size(), 11u); // the components exist with their own values
    }
}

} // namespace
