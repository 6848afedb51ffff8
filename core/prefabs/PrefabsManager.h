// Turns a template enumeration value, or a plain resource path, into a loaded object template. Paths of
// resolved values are cached for the process; the templates listed for start-up are loaded by Init.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/debug/Debugger.h"
#include "core/prefabs/BulletType.h"
#include "core/prefabs/DeathFxType.h"
#include "core/prefabs/EnemyType.h"
#include "core/prefabs/PooledFxType.h"
#include "core/prefabs/Prefab.h"
#include "core/prefabs/Prefabs.h"
#include "core/prefabs/ShootFxType.h"
#include "core/prefabs/SpawnFxType.h"
#include "core/prefabs/TowerType.h"
#include "core/prefabs/WeaponType.h"

// The enumerations whose members name object templates.
template <class E>
concept TemplateEnum =
    std::is_same_v<E, Prefabs> || std::is_same_v<E, BulletType> || std::is_same_v<E, PooledFxType> ||
    std::is_same_v<E, ShootFxType> || std::is_same_v<E, EnemyType> || std::is_same_v<E, TowerType> ||
    std::is_same_v<E, WeaponType> || std::is_same_v<E, DeathFxType> || std::is_same_v<E, SpawnFxType>;

namespace di {
class Injector;
}
class OptimizationOptions;

class PrefabsManager {
public:
    void Inject(di::Injector& in);
    // Loads the start-up lists of the optimisation options.
    void Init();
    // Loads the start-up templates, in list order: first the prefab list, then the tower list.
    void Init(const std::vector<Prefabs>& cachedPrefabs, const std::vector<TowerType>& cachedTowers);

    template <class E>
    requires std::is_enum_v<E> Prefab LoadPrefab(E value) {
        return LoadPrefabFromPath(PathOf(value));
    }
    Prefab LoadPrefab(std::string_view path) { return LoadPrefabFromPath(path); }

    // LoadPrefab(value).Instantiate(parent), without copying the template (piles and pooled objects are
    // made in battle): null, logged as LoadPrefab logs it, without a template.
    template <class E>
    requires std::is_enum_v<E> engine::GameObject* InstantiatePrefab(E value, engine::GameObject* parent = nullptr) {
        return InstantiateFromPath(PathOf(value), parent);
    }
    engine::GameObject* InstantiateFromPath(std::string_view path, engine::GameObject* parent) const;
    Prefab LoadPrefab(const char* path) { return LoadPrefabFromPath(path ? path : ""); }

    template <class E>
    requires std::is_enum_v<E>
    static std::string GetPrefabPathFromEnumObject(E value) {
        if constexpr (TemplateEnum<E>) {
            return EnumHelper::ToDescription(value);
        } else {
            std::string text;
            if constexpr (DescribedEnum<E>)
                text = EnumHelper::ToName(value);
            else
                text = EnumHelper::NumberText(value);
            Debugger::LogError("Not found source type from prefab type object: " + text);
            return {};
        }
    }
    static std::string GetPrefabPathFromEnumObject(std::string_view path) { return std::string(path); }

    // Resolves the value's resource path now (a pool's set-up), so that the first load in battle finds it.
    template <class E>
    requires std::is_enum_v<E> static void ResolvePath(E value) {
        PathOf(value);
    }

    // The cached template when Init loaded this path; else the resource loaded now (not cached).
    Prefab LoadPrefabFromPath(std::string_view path) const;

    std::size_t CachedPrefabsCount() const { return cachedPrefabs.size(); }

private:
    using Key = std::pair<std::type_index, long long>;
    static std::map<Key, std::string>& CachedDescriptions();
    // The value's resource path, resolved once for the process.
    // A value of a type that names no templates is logged on every load, as the first one was.
    template <class E> static const std::string& PathOf(E value) {
        if constexpr (!TemplateEnum<E>) {
            static const std::string none;
            GetPrefabPathFromEnumObject(value);
            return none;
        }
        const Key key{std::type_index(typeid(E)), static_cast<long long>(value)};
        auto& paths = CachedDescriptions();
        auto it = paths.find(key);
        if (it == paths.end()) it = paths.emplace(key, GetPrefabPathFromEnumObject(value)).first;
        return it->second;
    }
    void CacheTemplate(const std::string& path);
    static void LogMissing(std::string_view path);

    std::map<std::string, Prefab, std::less<>> cachedPrefabs;
    OptimizationOptions* optimizationOptions = nullptr;
};
