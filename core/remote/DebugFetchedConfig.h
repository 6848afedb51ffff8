// Replacement texts for the remote JSON lists, downloaded by the loading scene's debug fetcher and kept
// for the whole process; the list readers take them while test fetching is on.
#pragma once
#include <map>
#include <string>

enum class RemoteConfigPartType {
    TowerInfos = 0,
    WeaponInfos = 1,
    BulletInfos = 2,
    PlayerLevelInfos = 3,
    CampStatsUpgradingStages = 4,
    CampTowerPointInfos = 5,
    StateInfos = 6,
    StoreOffers = 7
};

struct DebugFetchedConfig {
    static inline bool EnableTestFetching = false;
    static inline std::map<RemoteConfigPartType, std::string> RemoteConfig;

    // The fetched text of a part, empty when none was stored.
    static std::string Get(RemoteConfigPartType type) {
        auto it = RemoteConfig.find(type);
        return it == RemoteConfig.end() ? std::string() : it->second;
    }
};
