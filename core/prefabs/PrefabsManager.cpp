/*
 * Loads object templates by resource path and makes objects from them. Init replaces the start-up
 * cache from two lists of enumeration values; loading and instantiating look there first and go to
 * the engine's resources on a miss, without adding what they find. A path cached as missing yields
 * an empty result without another log entry, while an uncached missing path is logged on each
 * request.
 */
#include "core/prefabs/PrefabsManager.h"

#include "core/options/OptimizationOptions.h"
#include "di/Injector.h"

void PrefabsManager::Inject(di::Injector& in) {
    // May be null, which Init() treats as two empty lists.
    optimizationOptions = in.TryGet<OptimizationOptions>();
}

void PrefabsManager::Init() {
    if (!optimizationOptions) {
        Init({}, {});
        return;
    }
    std::vector<Prefabs> prefabsToCache;
    for (int value : optimizationOptions->CahcedPrefabs)
        prefabsToCache.push_back(static_cast<Prefabs>(value));
    std::vector<TowerType> towersToCache;
    for (int value : optimizationOptions->CachedTowers)
        towersToCache.push_back(static_cast<TowerType>(value));
    Init(prefabsToCache, towersToCache);
}

std::map<PrefabsManager::Key, std::string>& PrefabsManager::CachedDescriptions() {
    // Shared by every manager and kept for the process, so it survives a rebuild of the context.
    static std::map<Key, std::string> paths;
    // A map node does not move on insertion, so the references PathOf returns stay valid as later
    // paths are added.
    return paths;
}

void PrefabsManager::CacheTemplate(const std::string& path) {
    // A missing template is cached too, so later loads of that path also yield nothing.
    Prefab prefab{path, engine::Resources::LoadTemplate(path)};
    if (!prefab) Debugger::LogError("PrefabsManager -> Init -> No template at path: " + path);
    // A path listed twice is loaded twice and keeps the later result, so CachedPrefabsCount counts
    // distinct paths.
    cachedPrefabs.insert_or_assign(path, std::move(prefab));
}

void PrefabsManager::Init(const std::vector<Prefabs>& prefabsToCache,
                          const std::vector<TowerType>& towersToCache) {
    // Drops the templates of an earlier call, so a second Init does not add to the first.
    cachedPrefabs.clear();
    for (Prefabs value : prefabsToCache)
        CacheTemplate(EnumHelper::ToDescription(value));
    for (TowerType value : towersToCache)
        CacheTemplate(EnumHelper::ToDescription(value));
}

engine::GameObject* PrefabsManager::InstantiateFromPath(std::string_view path, engine::GameObject* parent) const {
    if (auto it = cachedPrefabs.find(path); it != cachedPrefabs.end()) return it->second.Instantiate(parent);
    const engine::Resources::Template* build = engine::Resources::FindTemplate(path);
    if (!build) {
        LogMissing(path);
        return nullptr;
    }
    return (*build)(parent);
}

Prefab PrefabsManager::LoadPrefabFromPath(std::string_view path) const {
    if (auto it = cachedPrefabs.find(path); it != cachedPrefabs.end()) return it->second;
    Prefab prefab{std::string(path), engine::Resources::LoadTemplate(path)};
    if (!prefab) LogMissing(path);
    return prefab;
}

void PrefabsManager::LogMissing(std::string_view path) {
    Debugger::LogError("PrefabsManager -> LoadPrefabFromPath -> No template at path: " + std::string(path));
}
