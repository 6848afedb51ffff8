/*
 * Loads the weapon and tower descriptions on first use and hands out pointers to them. Weapons and
 * Towers, and the two Find methods through them, call Load, which fills one process-wide Catalog
 * at most once until Reload empties it. Towers take two passes: all are read first, then each
 * NextTower id is turned into a pointer. Problems in the data are logged, and callers may get a
 * short or empty list.
 */
#include "core/balance/GameAssets.h"

#include <string>

#include "core/debug/Debugger.h"
#include "engine/JsonText.h"
#include "engine/Resources.h"

namespace {

struct Catalog {
    bool loaded = false;
    // Held by pointer so that a description keeps its address while the list grows; NextTower and
    // callers hold raw pointers to such objects.
    std::vector<std::unique_ptr<WeaponInfo>> weapons;
    std::vector<std::unique_ptr<TowerInfo>> towers;
};

Catalog& C() {
    static Catalog catalog;
    return catalog;
}

std::optional<json::Json> LoadArray(const char* path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        Debugger::LogError(std::string("GameAssets -> Load -> missing resource ") + path);
        return std::nullopt;
    }
    std::string why = "is not a JSON array";
    auto parsed = engine::ParseJsonText<json::Json>(*text, &why);
    if (parsed.is_discarded() || !parsed.is_array()) {
        Debugger::LogError(std::string("GameAssets -> Load -> ") + path + " " + why);
        return std::nullopt;
    }
    return parsed;
}

void ReportIssues(const char* path, const std::vector<std::string>& issues) {
    if (issues.empty()) return;
    std::string line = std::string("GameAssets -> Load -> ") + path + ": ";
    for (std::size_t i = 0; i < issues.size(); ++i)
        line += (i ? "; " : "") + issues[i];
    Debugger::LogError(line);
}

void LoadCatalog() {
    auto& c = C();
    std::vector<std::string> issues;
    if (auto list = LoadArray("Data/WeaponInfos")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i].is_object()) continue;
            auto weapon = std::make_unique<WeaponInfo>();
            // The path uses the position in the JSON array, so if entry 0 is skipped as a
            // non-object, the first weapon kept is still reported as [1].
            Read((*list)[i], *weapon, json::Reader{&issues, "[" + std::to_string(i) + "]"});
            c.weapons.push_back(std::move(weapon));
        }
        ReportIssues("Data/WeaponInfos", issues);
    }
    issues.clear();
    if (auto list = LoadArray("Data/TowerInfos")) {
        // Runs parallel to c.towers: both grow once per kept entry, so next[i] is the id that
        // tower i names, empty when the key is absent or not a string.
        std::vector<std::string> next;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& item = (*list)[i];
            if (!item.is_object()) continue;
            bool flame = false;
            if (auto it = item.find("Flame"); it != item.end() && !json::ReadValue(*it, flame))
                issues.push_back("[" + std::to_string(i) + "].Flame: expected true or false, read as false");
            // The class must be chosen before Read, which fills the flame fields only if the
            // object really is a FlameTowerInfo.
            std::unique_ptr<TowerInfo> tower =
                flame ? std::make_unique<FlameTowerInfo>() : std::make_unique<TowerInfo>();
            Read(item, *tower, json::Reader{&issues, "[" + std::to_string(i) + "]"});
            next.push_back(item.contains("NextTower") && item["NextTower"].is_string()
                               ? item["NextTower"].get<std::string>()
                               : "");
            c.towers.push_back(std::move(tower));
        }
        // Linking waits until all towers exist, because an entry may name one further down the
        // array.
        for (std::size_t i = 0; i < c.towers.size(); ++i) {
            if (next[i].empty()) continue;
            for (auto& t : c.towers)
                if (t->Id == next[i]) c.towers[i]->NextTower = t.get();
            if (!c.towers[i]->NextTower)
                issues.push_back(c.towers[i]->Id + ".NextTower: no tower kind " + next[i]);
        }
        ReportIssues("Data/TowerInfos", issues);
    }
}

// Shipped data, but read as carefully as outside data: nothing it holds may stop the game.
void Load() {
    auto& c = C();
    if (c.loaded) return;
    // Set before reading, so a failed load is logged once and not tried again on every lookup; the
    // lists then keep whatever was read before the failure.
    c.loaded = true;
    try {
        LoadCatalog();
    } catch (const std::exception& e) {
        Debugger::LogError(std::string("GameAssets -> Load -> the weapon and tower data could not be read: ") +
                           e.what());
    }
}

} // namespace

const std::vector<std::unique_ptr<WeaponInfo>>& GameAssets::Weapons() {
    Load();
    return C().weapons;
}

const std::vector<std::unique_ptr<TowerInfo>>& GameAssets::Towers() {
    Load();
    return C().towers;
}

WeaponInfo* GameAssets::FindWeapon(std::string_view id) {
    for (auto& w : Weapons())
        if (w->Id == id) return w.get();
    return nullptr;
}

TowerInfo* GameAssets::FindTower(std::string_view id) {
    for (auto& t : Towers())
        if (t->Id == id) return t.get();
    return nullptr;
}

void GameAssets::Reload() {
    // Destroys the descriptions as well, so pointers taken from the lists or the Find methods
    // earlier must not be used afterwards.
    C() = Catalog{};
}
