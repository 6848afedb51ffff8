/*
 * Reads the scene data and builds the playable scene from it in a fixed order: options, hint
 * arrow, map, the links between them, tutorials, phrases, end effects, HUD and start objects.
 * OptionsRoot is the hub of the links: Find picks a component out of it by type, and
 * ConnectOptions writes the map's pointers into those components. Missing data leads to empty
 * sections and defaults, so the build still runs through. The composition root is created inactive
 * and handed to RemoteInitializator, which comes last.
 */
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
#include "core/hints/NavigationHint.h"
#include "core/levels/SceneLoader.h"
#include "core/options/CharacterPhrasesOptions.h"
#include "core/options/HintsOptions.h"
#include "core/sounds/PreloadHelper.h"
#include "engine/GameObject.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "interface/hud/HudBuilder.h"
#include "interface/phrases/PhraseScene.h"
#include "interface/tutorials/BasicTutorialEffectView.h"
#include "interface/tutorials/HintDirectionArrowView.h"
#include "interface/tutorials/TutorialScene.h"
#include "root/MainContextRoot.h"

namespace ironcamp {

namespace {

// Gives the first option component that is a T or derives from it. A null entry is passed over,
// since dynamic_cast of null gives null. The result is null when no component fits, so a caller
// must allow for that.
template <class T> T* Find(OptionsRoot& root) {
    for (BaseOptions* o : root.options)
        if (auto* t = dynamic_cast<T*>(o)) return t;
    return nullptr;
}

// Falls back to an empty object so that BuildMap can still run on its defaults. The result is a
// reference into the document, or to a static object, so the document has to outlive its use.
const json::Json& MapSection(const json::Json* document) {
    static const json::Json empty = json::Json::object();
    if (!document) return empty; // the reader has named the file already
    auto it = document->find("Map");
    if (it == document->end() || !it->is_object()) {
        engine::Log::Error(std::string("MainScene -> ") + kMainSceneDataPath +
                           " has no \"Map\" object; the map is empty");
        return empty;
    }
    return *it;
}

// The scene references of the option components point into the map.
void ConnectOptions(OptionsRoot& options, const BuiltMap& map) {
    // Each option group is looked up on its own: a missing one is skipped and the others are still
    // linked. The pointers are copied as BuildMap left them, and some can be null, such as the
    // hero when his template is not found.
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
        // These stay in the order of the data file. The list sorted by the regions' order field is
        // a separate copy, made for RemoteInitializator in BuildMainScene.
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

// The quiet counterpart of MapSection: a section that is missing or not an object counts as empty,
// without an error. The result can refer into j, so j must outlive it and must not be a temporary.
const json::Json& Section(const json::Json& j, const char* key) {
    static const json::Json empty = json::Json::object();
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}

// "Name/Child/...": the first object named Name under one of `roots` (at any depth, active or not), then
// each child below it in turn.
engine::GameObject* FindByPath(const std::vector<engine::GameObject*>& roots, const std::string& path) {
    // For "Region_x/Flag/Pole" the first slash is at 8, so first is "Region_x". The second loop
    // then takes 4 characters from 9, "Flag", and from 14 the rest, "Pole". Without a slash,
    // substr takes the whole path and the second loop does not run.
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    engine::GameObject* o = nullptr;
    // The roots are tried in order and the first match is final: if a later part of the path is
    // not found below it, the remaining roots are not searched.
    for (auto* root : roots) {
        if (!root) continue;
        o = root->name() == first ? root : root->FindInChildren(first);
        if (o) break;
    }
    // Ends at the last part of the path or at the first part that finds nothing, which makes the
    // result null.
    for (auto at = slash; o && at != std::string::npos;) {
        const auto next = path.find('/', at + 1);
        o = o->FindInChildren(path.substr(at + 1, next == std::string::npos ? next : next - at - 1));
        at = next;
    }
    return o;
}

// The hints name their targets in the scene data; a name that finds nothing is logged and the hint keeps
// no target (the arrow passes over it).
void ConnectHintTargets(OptionsRoot& options, const std::vector<engine::GameObject*>& roots) {
    auto* hints = Find<HintsOptions>(options);
    if (!hints) return;
    for (NavigationHint* hint : hints->Hints) {
        // A hint without a path needs no target from the scene, so it is left as it is and nothing
        // is logged.
        if (!hint || hint->targetPath.empty()) continue;
        if (auto* target = FindByPath(roots, hint->targetPath))
            hint->Target = &target->transform();
        else
            engine::Log::Error(std::string("MainScene -> ") + kMainSceneDataPath + " -> hint " + hint->id +
                               ": no object " + hint->targetPath + " to point at");
    }
}

} // namespace

// Makes the same test as MapSection but reports the failure to the caller, who can then stop
// instead of building a scene with an empty map. Nothing is built here.
bool MainSceneDataUsable() {
    const auto document = ReadSceneDataShared(kMainSceneDataPath);
    if (!document) return false;
    auto it = document->find("Map");
    if (it != document->end() && it->is_object()) return true;
    engine::Log::Error(std::string("MainScene -> ") + kMainSceneDataPath + " has no \"Map\" object");
    return false;
}

void BuildMainScene(engine::Scene&) {
    auto* optionsObject = engine::GameObject::Create("Options");
    auto& options = optionsObject->AddComponent<OptionsRoot>();
    // Kept until the function ends, because document and the map section point into the object it
    // owns.
    const auto shared = ReadSceneDataShared(kMainSceneDataPath);
    const json::Json* document = shared.get();
    BuildOptions(options, document, kMainSceneDataPath);
    // This is a copy, as one branch of the choice is a temporary. The tutorial sections below
    // refer into this copy and stay valid until the function returns.
    const json::Json tutorials = document ? Section(*document, "Tutorials") : json::Json::object();
    // The arrow wakes before the map, so that it hears the hints the map's objects raise when they wake.
    auto& arrow = BuildHintArrow(Section(tutorials, "HintArrow"), nullptr, kMainSceneDataPath);
    const BuiltMap map = BuildMap(MapSection(document), kMainSceneDataPath);
    ConnectOptions(options, map);
    // The arrow was built before there was a hero, with nothing to follow. It gets him now and is
    // moved to him at once, so that it does not start out somewhere else.
    if (map.hero) {
        arrow.follow = &map.hero->transform();
        arrow.transform().SetPosition(map.hero->transform().position());
    }
    auto* hints = Find<HintsOptions>(options);
    // Built before the hint targets are looked up, because its own object is one of the places
    // searched for them.
    auto& basicTutorial = BuildBasicTutorial(Section(tutorials, "BasicTutorial"),
                                             hints ? hints->Hints : std::vector<NavigationHint*>{}, kMainSceneDataPath);
    // The map's root is reached through Props, which BuildMap creates directly under it. If Props
    // is moved deeper, this finds the wrong object and hints may lose their targets.
    engine::GameObject* mapRoot = map.props && map.props->parent() ? &map.props->parent()->gameObject() : nullptr;
    // The order decides between equal names: the map comes before the tutorial, and the tutorial
    // before the hero. Null roots are allowed, as FindByPath skips them.
    ConnectHintTargets(options, {mapRoot, &basicTutorial.gameObject(), map.hero ? &map.hero->gameObject() : nullptr});
    BuildCharacterPhrases(document ? Section(*document, "CharacterPhrases") : json::Json::object(),
                          map.hero ? &map.hero->transform() : nullptr, Find<CharacterPhrasesOptions>(options),
                          kMainSceneDataPath);

    // The region's end: the won and the lost sequences.
    engine::GameObject::Create("StateWinEffect")->AddComponent<StateWinEffectView>();
    engine::GameObject::Create("StateLoseEffect")->AddComponent<StateLoseEffectView>();

    // Comes after ConnectOptions, so the common options passed in already hold the map's
    // references.
    const Hud hud = BuildHud(Find<CommonOptions>(options));
    // The paths in this section are looked up under the HUD's canvas, so the HUD has to exist
    // first. The lookup refers to the local hud and must not be called after this function
    // returns.
    BuildUpgradeTutorial(
        Section(tutorials, "UpgradeTutorial"),
        [&](const std::string& path) { return FindByPath({hud.canvas}, path); }, kMainSceneDataPath);

    auto* preloadObject = engine::GameObject::Create("PreloadHelper");
    preloadObject->AddComponent<PreloadHelper>().soundsOptions = Find<SoundsOptions>(options);

    // The composition root is the start object: it stays inactive until the loading scene has written the
    // region configuration into the regions and gone.
    auto* rootObject = engine::GameObject::Create("MainContextRoot", nullptr, false);
    auto& root = rootObject->AddComponent<MainContextRoot>();
    // Set while the object is still inactive, so that the root has its options by the time it
    // wakes.
    root.optionsRoot = &options;

    auto* initializatorObject = engine::GameObject::Create("RemoteInitializator");
    auto& initializator = initializatorObject->AddComponent<RemoteInitializator>();
    initializator.enemyStates = map.regions;
    // Sorts by the order field instead of the place in the file. The sort is stable, so equal
    // orders keep their file order: regions A, B, C with orders 2, 1, 1 become B, C, A.
    std::stable_sort(initializator.enemyStates.begin(), initializator.enemyStates.end(),
                     [](EnemiesStateView* a, EnemiesStateView* b) { return a->order < b->order; });
    initializator.initActivatingObjects = {rootObject};

    // Loaded on its own (tools, tests): no loading scene will come, so the configuration is applied now.
    if (!engine::Engine::Current().Scenes().GetSceneByName(SceneLoader::LoadingSceneName)) {
        // This branch plays the loading scene's part, step by step: read the configuration, hand
        // over each record, preload, then report the loading scene as gone. The report has to stay
        // last, so that the regions are configured before the game starts.
        SceneLoader::ReadStatesConfigIfNeed(SceneLoader::BuiltInLevelConfig());
        for (const StateRemoteInfo& record : SceneLoader::StatesConfig) initializator.InitRemoteStateInfo(record);
        preloadObject->GetComponent<PreloadHelper>()->PreloadResourcesIfNeed();
        // Names a scene that is not loaded here, so that a start without the loading scene takes
        // the same path as one with it.
        initializator.ProcessSceneUnloaded(SceneLoader::LoadingSceneName);
    }
}

} // namespace ironcamp
