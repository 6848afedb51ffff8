/*
 * Finds resources by path in two separate ways. Object templates come from a process-wide map of
 * builder functions, which Instantiate calls in place; texts come from files, where LoadText has
 * AssetPath check the path and AssetsDir choose the root folder.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <map>

#include "engine/FileSystem.h"
#include "engine/GameObject.h"

#ifndef IRONCAMP_ASSETS_DIR
#define IRONCAMP_ASSETS_DIR "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {
// Built on first call, so static initialisers elsewhere can register templates in any order.
// std::less<> lets a string_view be looked up without making a string.
std::map<std::string, Resources::Template, std::less<>>& Templates() {
    static std::map<std::string, Resources::Template, std::less<>> templates;
    return templates;
}
std::optional<fs::path> assetsOverride;
} // namespace

void Resources::RegisterTemplate(std::string path, Template build) { Templates()[std::move(path)] = std::move(build); }

bool Resources::HasTemplate(std::string_view path) { return Templates().find(path) != Templates().end(); }

Resources::Template Resources::LoadTemplate(std::string_view path) {
    auto it = Templates().find(path);
    return it == Templates().end() ? Template{} : it->second;
}

const Resources::Template* Resources::FindTemplate(std::string_view path) {
    auto it = Templates().find(path);
    return it == Templates().end() || !it->second ? nullptr : &it->second;
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
    const Template* build = FindTemplate(path);
    // The builder runs from its slot in the map, so it must not replace its own template or clear
    // the map while running.
    return build ? (*build)(parent) : nullptr;
}

void Resources::ClearTemplates() { Templates().clear(); }

fs::path Resources::AssetsDir() {
    if (assetsOverride) return *assetsOverride;
    if (const char* env = std::getenv("IRONCAMP_ASSETS"); env && *env) return env;
    return IRONCAMP_ASSETS_DIR;
}

void Resources::SetAssetsDir(fs::path dir) { assetsOverride = std::move(dir); }

std::optional<fs::path> Resources::AssetPath(std::string_view relative) {
    fs::path rel(relative);
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
    // Tested part by part: "a/../b" is refused although it would stay inside, while "a..b" passes.
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    return AssetsDir() / rel;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto base = AssetPath(std::string("Resources/") + std::string(path));
    if (!base) return std::nullopt;
    for (const char* ext : {"", ".json", ".txt", ".xml"}) {
        fs::path p = *base;
        // Appends rather than replaces: "map.v2" is tried as map.v2, then map.v2.json, and so on.
        p += ext;
        std::error_code ec;
        if (fs::is_regular_file(p, ec))
            if (auto text = FileSystem::ReadAllText(p)) return text;
    }
    return std::nullopt;
}

} // namespace engine
