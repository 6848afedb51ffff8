#include "app/scenes/MainScene.h"

#include "app/scenes/MapBuilder.h"
#include "battle/player/PlayerCharacterView.h"
#include "battle/states/EnemiesStateView.h"
#include "battle/states/PlayerStateView.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "core/options/OptionsRoot.h"
#include "core/options/OptionsSceneData.h"
#include "core/options/PlayerOptions.h"
#include "core/options/StatesOptions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "root/MainContextRoot.h"

namespace ironcamp {

namespace {

template <class T> T* Find(OptionsRoot& root) {
    for (BaseOptions* o : root.options)
        if (auto* t = dynamic_cast<T*>(o)) return t;
    return nullptr;
}

json::Json MapSection(const std::optional<json::Json>& document) {
    if (!document) return json::Json::object(); // the reader has named the file already
    auto it = document->find("Map");
    if (it == document->end() || !it->is_object()) {
        engine::Log::Error(std::string("MainScene -> ") + kMainSceneDataPath +
                           " has no \"Map\" object; the map is empty");
        return json::Json::object();
    }
    return *it;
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
        states->EnemyStates.assign(map.regions.begin(), map.regions.end());
        states->PropsContainer = map.props;
        states->PlayerState = map.playerState;
    }
    if (auto* player = Find<PlayerOptions>(options)) player->RespawnPoint = map.respawnPoint;
}

} // namespace

void BuildMainScene(engine::Scene&) {
    auto* optionsObject = engine::GameObject::Create("Options");
    auto& options = optionsObject->AddComponent<OptionsRoot>();
    const auto document = ReadSceneData(kMainSceneDataPath);
    BuildOptions(options, document, kMainSceneDataPath);
    ConnectOptions(options, BuildMap(MapSection(document), kMainSceneDataPath));

    // Created inactive so that its references are set before it wakes.
    auto* rootObject = engine::GameObject::Create("MainContextRoot", nullptr, false);
    auto& root = rootObject->AddComponent<MainContextRoot>();
    root.optionsRoot = &options;
    rootObject->SetActive(true);
}

} // namespace ironcamp
