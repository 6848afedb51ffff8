/*
 * Builds the options components from scene JSON and checks what reaches them, then holds the
 * shipped data files against the enumerations they refer to. SceneDataFixture supplies an engine
 * and an options root. TempAssets redirects the static assets folder to a private copy, so a test
 * can feed in broken or edited text and leave the real files alone. The redirect has to be in
 * place before BuildOptions, ReadSceneDataShared or GameAssets::Reload reads a file. Faults in the
 * data are observed through the error log and through the values the components keep.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/balance/GameAssets.h"
#include "core/prefabs/BulletType.h"
#include "core/prefabs/EnemyType.h"
#include "core/prefabs/Prefabs.h"
#include "core/prefabs/ShootFxType.h"
#include "core/prefabs/TowerType.h"
#include "core/prefabs/WeaponType.h"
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
    // The engine and dir members are constructed before this body runs, so the options object is
    // created with an engine already there. The remote configuration is reset through a static
    // call, as its state belongs to no fixture and could carry over from an earlier test.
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
    // The current folder is saved in the initializer list, before SetAssetsDir replaces it, so the
    // destructor can put it back.
    explicit TempAssets(const std::string& sceneText) : original(engine::Resources::AssetsDir()) {
        // The process id keeps test processes running side by side apart. Within one process each
        // instance gets the same folder, so two must not be alive together.
        auto folder =
            std::filesystem::temp_directory_path() / ("ironcamp-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "scenes");
        // Resources is copied whole because the redirect covers it too. From the scenes folder
        // nothing is copied, so the text given here is the one scene present. Overwriting lets the
        // copy succeed over files left in a folder of the same name.
        std::filesystem::copy(original / "Resources", folder / "Resources",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        engine::FileSystem::WriteAllText(folder / "scenes" / "MainScene.json", sceneText);
        engine::Resources::SetAssetsDir(folder);
        path = folder;
    }
    // The original folder is restored before the copy is deleted, so the setting does not point at
    // a missing directory. The error code overload keeps a failed removal from throwing out of the
    // destructor.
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
    // The order matters as well as the names: the bindings made further down are compared with
    // this same list.
    EXPECT_EQ(names, (std::vector<std::string>{"CommonOptions", "EnemyOptions", "PlayerOptions",
                                               "TowerOptions", "StatesOptions", "SoundsOptions",
                                               "HintsOptions", "OptimizationOptions", "ButtonOptions",
                                               "CharacterPhrasesOptions", "RemoteConfigOptions"}));

    // BindOptions takes its order from the built options, so it needs BuildOptions to have run
    // first. One binding per section is expected, under the section's own name.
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
        // The limit turns a chain that loops back on itself into a failure instead of an endless
        // test. A chain of 3 towers stops with steps at 3, while a loop reaches 20 and fails.
        int steps = 0;
        for (const TowerInfo* t = tower.get(); t && steps < 20; t = t->NextTower)
            ++steps;
        EXPECT_LT(steps, 20) << tower->Id;
    }
}

TEST(OptionsSceneData, BadSceneDataIsAnErrorNamingTheFileAndKey) {
    {
        // Each half has its own scope, so the first temporary folder is removed and the assets
        // setting restored before the second half creates the same folder again.
        SceneDataFixture f;
        // Two faults of different depth: a string where a number belongs, and a number where a
        // whole section belongs. The valid MaxCoinSounds follows the bad key to show that one bad
        // value does not stop the rest of its section from being read.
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
        // The text breaks off inside an object, so no section can be read. One error is expected
        // for the whole file, not one for each of the 11 components.
        TempAssets assets("{\"Options\": {");
        BuildOptions(*f.root);
        EXPECT_EQ(engine::Log::CountErrors("scenes/MainScene.json is not a JSON object"), 1u);
        EXPECT_EQ(f.root->options.size(), 11u); // the components exist with their own values
    }
}

TEST(OptionsSceneData, ASceneFileIsParsedAgainOnlyWhenItsTextChanged) {
    TempAssets assets(R"({"Map": {"a": 1}})");
    const auto first = ReadSceneDataShared(kMainSceneDataPath);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ReadSceneDataShared(kMainSceneDataPath), first) << "the same text: the same document";
    // The new text has the same length as the old one, so a check of the file size alone would
    // miss the edit.
    engine::FileSystem::WriteAllText(assets.path / "scenes" / "MainScene.json", R"({"Map": {"a": 2}})");
    const auto second = ReadSceneDataShared(kMainSceneDataPath);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((*second)["Map"]["a"], 2) << "an edited file is read anew";
    EXPECT_EQ((*first)["Map"]["a"], 1) << "a document handed out earlier stays as it was";
    engine::FileSystem::WriteAllText(assets.path / "scenes" / "MainScene.json", "{\"Map\": ");
    EXPECT_EQ(ReadSceneDataShared(kMainSceneDataPath), nullptr) << "a file broken since is not served from before";
}

// The values found under a path of keys ("*": every element of a list) of a document.
void Collect(const json::Json& j, const std::vector<std::string>& path, std::size_t at, std::vector<json::Json>& out) {
    // The path is used up, so the value reached is a result whatever its type. Judging the type is
    // left to the caller.
    if (at == path.size()) {
        out.push_back(j);
        return;
    }
    if (path[at] == "*") {
        // A star on something other than a list yields nothing, and so does a missing key below.
        // For example, the path "*", "BulletPrefab" over [{"BulletPrefab":3},{"Id":"x"}] collects
        // just 3.
        if (j.is_array())
            for (auto& item : j) Collect(item, path, at + 1, out);
    } else if (j.is_object() && j.contains(path[at])) {
        Collect(j[path[at]], path, at + 1, out);
    }
}

// The integer test comes first, so a string or a fraction gives false and is not converted. Find
// then decides whether the number belongs to a member of E.
template <class E> bool NamesMember(const json::Json& v) {
    return v.is_number_integer() && EnumHelper::Find(static_cast<E>(v.get<int>())) != nullptr;
}

TEST(ShippedData, EveryEnumerationValueNamesAMember) {
    struct Case {
        const char* file;
        std::vector<std::string> path;
        // A plain function pointer lets one table hold checks for different enumerations, each
        // entry being its own instantiation of NamesMember.
        bool (*namesMember)(const json::Json&);
    };
    const std::vector<std::string> balance{"Options", "RemoteConfigOptions", "defaultBalanceConfig"};
    // Both lists are taken by value, so balance is unchanged and can be used for several cases.
    // Joining its 3 keys with "campTowerPoints", "*", "PointType" gives a path of 6.
    auto under = [](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Case cases[] = {
        {"Resources/Data/TowerInfos.json", {"*", "BulletPrefab"}, NamesMember<BulletType>},
        {"Resources/Data/TowerInfos.json", {"*", "ShootFx"}, NamesMember<ShootFxType>},
        {"Resources/Data/WeaponInfos.json", {"*", "WeaponType"}, NamesMember<WeaponType>},
        {"Resources/Data/WeaponInfos.json", {"*", "BulletType"}, NamesMember<BulletType>},
        {"Resources/Data/WeaponInfos.json", {"*", "ShootFxType"}, NamesMember<ShootFxType>},
        {"scenes/MainScene.json", under(balance, {"campTowerPoints", "*", "PointType"}), NamesMember<Prefabs>},
        {"scenes/MainScene.json", under(balance, {"campTowerPoints", "*", "UpgradingStageInfos", "*", "Prefab"}),
         NamesMember<TowerType>},
        {"scenes/MainScene.json", {"Map", "regions", "*", "barracks", "*", "stages", "*", "Type"},
         NamesMember<EnemyType>},
    };
    for (const auto& c : cases) {
        std::string where = std::string(c.file) + ":";
        for (auto& key : c.path) where += " " + key;
        // The trace names the file and the key path, since the failing value alone would not tell
        // which case it came from.
        SCOPED_TRACE(where);
        auto path = engine::Resources::AssetPath(c.file);
        ASSERT_TRUE(path);
        auto text = engine::FileSystem::ReadAllText(*path);
        ASSERT_TRUE(text);
        std::vector<json::Json> values;
        Collect(json::Json::parse(*text), c.path, 0, values);
        EXPECT_FALSE(values.empty()); // the path is still where the data keeps these values
        for (auto& v : values)
            EXPECT_TRUE(c.namesMember(v)) << v.dump();
    }
}

TEST(GameAssets, WrongTypedOrDeeplyNestedDataIsAnErrorNotAnAbort) {
    struct Case {
        const char* name;
        std::string towers;
        // The number of towers expected to survive the load: 2 when single fields are wrong, 0
        // when the document as a whole cannot be used.
        std::size_t kinds;
    };
    const Case cases[] = {
        {"flame flag of the wrong type", R"([{"Id":"a","Flame":"yes"},{"Id":"b","Flame":true,"NextTower":7}])", 2},
        {"nested too deep", "[" + std::string(50000, '[') + std::string(50000, ']') + "]", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneDataFixture f;
        TempAssets assets("{}");
        // Written after TempAssets has made its copy, so this replaces the copied file and not the
        // shipped one. Reload is needed for GameAssets to read it.
        engine::FileSystem::WriteAllText(assets.path / "Resources" / "Data" / "TowerInfos.json", c.towers);
        GameAssets::Reload();
        EXPECT_EQ(GameAssets::Towers().size(), c.kinds);
        EXPECT_EQ(engine::Log::CountErrors("GameAssets -> Load -> Data/TowerInfos"), 1u);
        GameAssets::Reload();
    }
}

} // namespace
