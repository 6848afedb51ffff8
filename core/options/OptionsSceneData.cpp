/*
 * Turns a scene data file into configured option objects. The path overload reads the file through
 * a one-document cache and hands the result to the document overload, which creates the
 * components, overwrites their built-in values from the matching sections, logs the gathered
 * issues and lets the root collect its children. Unreadable data does not stop the build: the
 * components are still created and collected, with the values they were built with.
 */
#include "core/options/OptionsSceneData.h"

#include <filesystem>
#include <vector>

#include "core/debug/Debugger.h"
#include "core/options/ButtonOptions.h"
#include "core/options/CharacterPhrasesOptions.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "core/options/HintsOptions.h"
#include "core/options/OptimizationOptions.h"
#include "core/options/OptionsRoot.h"
#include "core/options/PlayerOptions.h"
#include "core/options/SoundsOptions.h"
#include "core/options/StatesOptions.h"
#include "core/options/TowerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Resources.h"

namespace {

// The child gets a temporary name because the final one comes from the component, which must exist
// first.
template <class T> BaseOptions* Add(engine::GameObject& root) {
    auto* object = engine::GameObject::Create("Option", &root);
    auto& option = object->AddComponent<T>();
    object->SetName(option.SectionName());
    return &option;
}

// The "Options" section of a read document.
std::optional<json::Json> OptionsSection(const json::Json& document, const std::string& relative) {
    auto it = document.find("Options");
    // A missing section gives an empty object, which is no error and matches no option; a section
    // of the wrong type gives nullopt after an error.
    if (it == document.end()) return json::Json::object();
    if (!it->is_object()) {
        Debugger::LogError("OptionsRoot -> LoadSceneData -> " + relative +
                           ": Options: expected an object; the options keep their values");
        return std::nullopt;
    }
    return *it;
}

} // namespace

std::shared_ptr<const json::Json> ReadSceneDataShared(const std::string& relative) {
    // The last file parsed, with the text it was parsed from.
    static std::filesystem::path lastPath;
    static std::string lastText;
    static std::shared_ptr<const json::Json> lastDocument;
    const std::string where = "OptionsRoot -> LoadSceneData -> ";
    auto path = engine::Resources::AssetPath(relative);
    if (!path) {
        Debugger::LogError(where + relative + " is not a path below the assets folder");
        return nullptr;
    }
    std::string why;
    auto text = engine::FileSystem::ReadAllText(*path, engine::FileSystem::kMaxReadBytes, &why);
    if (!text) {
        Debugger::LogError(where + relative + " " + why + "; the options keep their values");
        return nullptr;
    }
    // The file is read on every call and just the parsing is saved: path and full text must both
    // match, so an edited file is parsed afresh.
    if (lastDocument && lastPath == *path && lastText == *text) return lastDocument;
    auto parsed = engine::ParseJsonText<json::Json>(*text, &why);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Debugger::LogError(where + relative + " is not a JSON object" + (parsed.is_discarded() ? " (it " + why + ")" : "") +
                           "; the options keep their values");
        return nullptr;
    }
    // The cache is replaced only after a successful parse, so a bad file leaves the previous
    // document in place. Callers still holding the old document keep it alive through their own
    // shared pointer.
    lastDocument = std::make_shared<const json::Json>(std::move(parsed));
    lastPath = *path;
    lastText = std::move(*text);
    return lastDocument;
}

void BuildOptions(OptionsRoot& root, const std::string& sceneDataPath) {
    // The temporary shared pointer lives until the call ends, so the raw pointer stays valid
    // throughout the build.
    BuildOptions(root, ReadSceneDataShared(sceneDataPath).get(), sceneDataPath);
}

void BuildOptions(OptionsRoot& root, const json::Json* document, const std::string& sceneDataPath) {
    auto& object = root.gameObject();
    // A braced list is evaluated left to right, so the children are created in this order, which
    // CollectOptions and then BindOptions follow.
    const std::vector<BaseOptions*> created{
        Add<CommonOptions>(object),       Add<EnemyOptions>(object),
        Add<PlayerOptions>(object),       Add<TowerOptions>(object),
        Add<StatesOptions>(object),       Add<SoundsOptions>(object),
        Add<HintsOptions>(object),        Add<OptimizationOptions>(object),
        Add<ButtonOptions>(object),       Add<CharacterPhrasesOptions>(object),
        Add<RemoteConfigOptions>(object),
    };
    if (auto data = document ? OptionsSection(*document, sceneDataPath) : std::nullopt) {
        std::vector<std::string> issues;
        for (auto* option : created) {
            auto it = data->find(option->SectionName());
            if (it == data->end()) continue;
            if (!it->is_object()) {
                issues.push_back(std::string(option->SectionName()) + ": expected an object, values kept");
                continue;
            }
            // The reader carries the section name and the shared issue list, so problems from all
            // sections are logged together after the loop.
            option->ReadSceneData(*it, json::Reader{&issues, option->SectionName()});
        }
        for (auto& issue : issues)
            Debugger::LogError("OptionsRoot -> LoadSceneData -> " + sceneDataPath + ": " + issue);
    }
    // Runs with or without data, since binding needs the list either way.
    root.CollectOptions();
}
