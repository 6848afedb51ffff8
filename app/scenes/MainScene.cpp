#include "app/scenes/MainScene.h"

#include <algorithm>

#include "app/scenes/MapBuilder.h"
#include "battle/effects/StateLoseEffectView.h"
#include "battle/effects/StateWinEffectView.h"
#include "battle/player/PlayerCharacterView.h"
#include "battle/states/RemoteInitializator.h"
#include "battle/states/EnemiesStateView.h"
#include "battle/states/PlayerStateView.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "core/options/OptionsRoot.h"
#include "core/options/OptionsSceneData.h"
#include "core/options/PlayerOptions.h"
#include "core/options/SoundsOptions.h"
#include "core/options/StatesOptions.h"
#include "core/levels/SceneLoader.h"
#include "core/sounds/PreloadHelper.h"
#include "engine/GameObject.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "interface/hud/HudBuilder.h"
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
        common->CampBody = map.campBody;
        common->TruckBody = map.truckBody;
        common->CampFollower = map.campFollower;
        common->CampVirtualCamera = map.campVirtualCamera;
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
    if (auto* player = Find<PlayerOptions>(options)) {
        player->RespawnPoint = map.respawnPoint;
        // Collected coins fly into the hero.
        if (map.hero) player->CoinsTargetPoint = &map.hero->transform();
    }
}

} // namespace

bool MainSceneDataUsable() {
    const auto document = ReadSceneData(kMainSceneDataPath);
    if (!document) return false;
    auto it = document->find("Map");
    if (it != document->end() && it->is_object()) return true;
    engine::Log::Error(std::string("MainScene -> ") + kMainSceneDataPath + " has no \"Map\" object");
    return false;
}

void BuildMainScene(engine::Scene&) {
    auto* optionsObject = engine::GameObject::Create("Options");
    auto& options = optionsObject->AddComponent<OptionsRoot>();
    const auto document = ReadSceneData(kMainSceneDataPath);
    BuildOptions(options, document, kMainSceneDataPath);
    const BuiltMap map = BuildMap(MapSection(document), kMainSceneDataPath);
    ConnectOptions(options, map);

    // The region's end: the won and the lost sequences.
    engine::GameObject::Create("StateWinEffect")->AddComponent<StateWinEffectView>();
    engine::GameObject::Create("StateLoseEffect")->AddComponent<StateLoseEffectView>();

    BuildHud(Find<CommonOptions>(options));

    auto* preloadObject = engine::GameObject::Create("PreloadHelper");
    preloadObject->AddComponent<PreloadHelper>().soundsOptions = Find<SoundsOptions>(options);

    // The composition root is the start object: it stays inactive until the loading scene has written the
    // region configuration into the regions and gone.
    auto* rootObject = engine::GameObject::Create("MainContextRoot", nullptr, false);
    auto& root = rootObject->AddComponent<MainContextRoot>();
    root.optionsRoot = &options;

    auto* initializatorObject = engine::GameObject::Create("RemoteInitializator");
    auto& initializator = initializatorObject->AddComponent<RemoteInitializator>();
    initializator.enemyStates = map.regions;
    std::stable_sort(initializator.enemyStates.begin(), initializator.enemyStates.end(),
                     [](EnemiesStateView* a, EnemiesStateView* b) { return a->order < b->order; });
    initializator.initActivatingObjects = {rootObject};

    // Loaded on its own (tools, tests): no loading scene will come, so the configuration is applied now.
    if (!engine::Engine::Current().Scenes().GetSceneByName(SceneLoader::LoadingSceneName)) {
        SceneLoader::ReadStatesConfigIfNeed(SceneLoader::BuiltInLevelConfig());
        for (const StateRemoteInfo& record : SceneLoader::StatesConfig) initializator.InitRemoteStateInfo(record);
        preloadObject->GetComponent<PreloadHelper>()->PreloadResourcesIfNeed();
        initializator.ProcessSceneUnloaded(SceneLoader::LoadingSceneName);
    }
}

} // namespace ironcamp
