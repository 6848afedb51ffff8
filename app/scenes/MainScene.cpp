#include "app/scenes/MainScene.h"

#include "app/scenes/MapBuilder.h"
#include "battle/player/PlayerCharacterView.h"
#include "battle/states/EnemiesStateView.h"
#include "core/context/MainContextRoot.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "core/options/OptionsRoot.h"
#include "core/options/OptionsSceneData.h"
#include "core/options/PlayerOptions.h"
#include "core/options/StatesOptions.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace ironcamp {

namespace {

template <class T>
T* Find(OptionsRoot& root) {
    for (BaseOptions* o : root.options)
        if (auto* t = dynamic_cast<T*>(o)) return t;
    return nullptr;
}

nlohmann::json ReadMapSection() {
    auto path = engine::Resources::AssetPath(kMainSceneDataPath);
    auto text = path ? engine::FileSystem::ReadAllText(*path) : std::nullopt;
    if (!text) {
        engine::Log::Error(std::string("MainScene -> cannot read ") + kMainSceneDataPath + "; the map is empty");
        return nlohmann::json::object();
    }
    auto data = nlohmann::json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object() || !data.contains("Map") || !data["Map"].is_object()) {
        engine::Log::Error(std::string("MainScene -> ") + kMainSceneDataPath + " has no \"Map\" object; the map is empty");
        return nlohmann::json::object();
    }
    return data["Map"];
}

// The scene references of the option components point into the map.
void ConnectOptions(OptionsRoot& options, const BuiltMap& map) {
    if (auto* common = Find<CommonOptions>(options)) {
        common->MainCamera = map.camera;
        common->CurrenciesContainer = map.currencies;
        common->BulletsContainer = map.bullets;
        common->CoinsPoolContainer = map.coinsPool;
        common->FxPoolContainer = map.fxPool;
        common->SoundsContainer = map.sounds;
        common->PlayerVirtualCamera = map.playerVirtualCamera;
        common->CampBody = map.camp;
        common->PlayerView = map.hero;
        common->Player = map.hero;
    }
    if (auto* enemy = Find<EnemyOptions>(options)) {
        enemy->EnemyPath = map.enemyPath;
        enemy->EnemiesPool = map.enemiesPool;
    }
    if (auto* states = Find<StatesOptions>(options)) {
        states->EnemyStates = map.regions;
        states->PropsContainer = map.props;
    }
    if (auto* player = Find<PlayerOptions>(options)) player->RespawnPoint = map.respawnPoint;
}

} // namespace

void BuildMainScene(engine::Scene&) {
    auto* optionsObject = engine::GameObject::Create("Options");
    auto& options = optionsObject->AddComponent<OptionsRoot>();
    BuildOptions(options);
    ConnectOptions(options, BuildMap(ReadMapSection(), kMainSceneDataPath));

    // Created inactive so that its references are set before it wakes.
    auto* rootObject = engine::GameObject::Create("MainContextRoot", nullptr, false);
    auto& root = rootObject->AddComponent<MainContextRoot>();
    root.optionsRoot = &options;
    rootObject->SetActive(true);
}

} // namespace ironcamp
