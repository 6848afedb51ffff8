// The weapon and tower-kind descriptions, read once per process from the text resources
// "Data/WeaponInfos" and "Data/TowerInfos" (JSON arrays). They live for the whole process, like the
// assets they stand for, so the options of every context can point at them.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/balance/TowerInfo.h"
#include "core/balance/WeaponInfo.h"

class GameAssets {
public:
    static WeaponInfo* FindWeapon(std::string_view id);
    static TowerInfo* FindTower(std::string_view id);
    static const std::vector<std::unique_ptr<WeaponInfo>>& Weapons();
    static const std::vector<std::unique_ptr<TowerInfo>>& Towers();
    // Forgets what was read; the next use reads the resources again (tests).
    static void Reload();
};
