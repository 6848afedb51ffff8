// Resources by path: object templates are builder functions registered under their resource path;
// text resources are files under assets/Resources/. A missing path gives null (the caller logs).
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Resources {
public:
    // Builds the object under `parent` (or at the scene root) and returns it.
    using Template = std::function<GameObject*(GameObject* parent)>;

    static void RegisterTemplate(std::string path, Template build);
    static bool HasTemplate(std::string_view path);
    // The builder registered under `path` (a copy), or an empty function when there is none.
    static Template LoadTemplate(std::string_view path);
    // The builder itself, or null when there is none (or it is empty); valid until templates change.
    static const Template* FindTemplate(std::string_view path);
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    static void ClearTemplates();

    // The text of assets/Resources/<path>, trying the path as given and with .json, .txt and .xml.
    // Paths are relative and never leave the resources folder.
    static std::optional<std::string> LoadText(std::string_view path);

    static std::filesystem::path AssetsDir(); // IRONCAMP_ASSETS, else the build's assets folder
    static void SetAssetsDir(std::filesystem::path dir);
    // A safe path below the assets folder, or empty when `relative` would leave it.
    static std::optional<std::filesystem::path> AssetPath(std::string_view relative);
};

} // namespace engine
