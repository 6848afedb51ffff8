/*
 * Queues scene loads and unloads and carries them out together when ProcessRequests runs. A
 * request is checked as it is made: a bad one comes back already failed, a good one waits in
 * `requests` with a shared operation that is completed later. DoLoad puts the new scene in
 * `scenes` and then runs its builder with `building` set, so new root objects land in it. DoUnload
 * destroys a scene's roots before the scene leaves the list. A builder must be registered before
 * its scene is asked for.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {
// A request's running state: requests come and go with popups, so from the small-block lists.
AsyncOperationPtr NewOperation() {
    return std::allocate_shared<AsyncOperation>(small_blocks::Allocator<AsyncOperation>());
}

struct RegistryEntry {
    std::string name;
    SceneRegistry::Builder builder;
};
// Built on the first call, so a Register that runs during another file's static initialisation
// finds it ready.
std::vector<RegistryEntry>& Registry() {
    static std::vector<RegistryEntry> entries;
    return entries;
}
} // namespace

int SceneRegistry::Register(std::string name, Builder builder) {
    auto& r = Registry();
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].name == name) {
            // A repeated name keeps its place, so build indices stay stable: after A and B,
            // registering A again returns 0 and B is still 1.
            r[i].builder = std::move(builder);
            return static_cast<int>(i);
        }
    r.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(r.size() - 1);
}

// The pointer aims into the registry's vector; use it before the next Register or Clear, which may
// move or destroy the builder.
const SceneRegistry::Builder* SceneRegistry::Find(std::string_view name) {
    for (auto& e : Registry())
        if (e.name == name) return &e.builder;
    return nullptr;
}

std::string SceneRegistry::NameOf(int buildIndex) {
    auto& r = Registry();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(r.size())) return {};
    return r[static_cast<std::size_t>(buildIndex)].name;
}

int SceneRegistry::IndexOf(std::string_view name) {
    auto& r = Registry();
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneRegistry::Clear() {
    Registry().clear();
}

Scene::Scene(std::string name, int buildIndex, int handle)
    : sceneName(std::move(name)), index(buildIndex), id(handle) {}
Scene::~Scene() = default;

// Leaves out roots already marked destroyed, so the result can be shorter than rootCount().
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (auto& r : roots)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

SceneManager::SceneManager() {
    // The persistent scene stays out of `scenes`, so lookups, sceneCount and unload requests don't
    // reach it. Its handle is 0 and the others start at 1, which leaves 0 free to mean "by name"
    // in a Request.
    persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, 0);
    scenes.push_back(std::make_unique<Scene>("Untitled", -1, nextHandle++));
    active = scenes.back().get();
}

SceneManager::~SceneManager() = default;

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = NewOperation();
    if (!SceneRegistry::Find(name)) {
        // `completed` isn't raised here, as the caller has had no chance to subscribe; isDone and
        // failed must be looked at on return.
        op->failed = true;
        op->isDone = true;
        op->error = "Unknown scene: " + std::string(name);
        Log::Error("SceneManager -> LoadScene -> Scene '" + std::string(name) + "' is not registered");
        return op;
    }
    requests.push_back({true, std::string(name), mode, op});
    return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto name = SceneRegistry::NameOf(buildIndex);
    if (name.empty()) {
        auto op = NewOperation();
        op->failed = true;
        op->isDone = true;
        op->error = "Unknown build index: " + std::to_string(buildIndex);
        Log::Error("SceneManager -> LoadScene -> No scene at build index " + std::to_string(buildIndex));
        return op;
    }
    return LoadSceneAsync(name, mode);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
    auto op = NewOperation();
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        op->failed = true;
        op->isDone = true;
        op->error = "Scene not loaded: " + std::string(name);
        Log::Error("SceneManager -> UnloadScene -> Scene '" + std::string(name) + "' is not loaded");
        return op;
    }
    requests.push_back({false, std::string(name), LoadSceneMode::Additive, op});
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const Scene& scene) {
    if (!GetSceneByHandle(scene.handle())) {
        auto op = NewOperation();
        op->failed = true;
        op->isDone = true;
        op->error = "Scene not loaded: " + scene.name();
        Log::Error("SceneManager -> UnloadScene -> Scene '" + scene.name() + "' is not loaded");
        return op;
    }
    auto op = NewOperation();
    // The handle tells scenes of one name apart: with two of the same name under handles 3 and 5,
    // asking for 5 leaves 3 loaded. The mode is only a filler, since unloads don't read it.
    requests.push_back({false, scene.name(), LoadSceneMode::Additive, op, scene.handle()});
    return op;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded) return false;
    Scene* previous = active;
    active = scene;
    // `active` is already the new scene when listeners run; `previous` may be null.
    if (previous != scene) activeSceneChanged.Invoke(previous, scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes)
        if (s->loaded && !s->unloading && s->sceneName == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByHandle(int handle) const {
    for (auto& s : scenes)
        if (s->loaded && !s->unloading && s->id == handle) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() const {
    return static_cast<int>(scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return scenes[static_cast<std::size_t>(index)].get();
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes)
        out.push_back(s.get());
    out.push_back(persistent.get());
    return out;
}

void SceneManager::ProcessRequests() {
    // Requests made while these run (a scene's objects loading another) wait for the next frame. The two
    // lists trade places, each keeping its room.
    std::vector<Request> pending = std::move(spareRequests);
    pending.swap(requests);
    requests.clear();
    for (auto& r : pending) {
        if (r.load) {
            // The scene is looked up again because an earlier request of the same batch may have
            // removed it: a Single load queued before this unload makes it end as failed.
            DoLoad(r);
        } else if (Scene* s = r.handle ? GetSceneByHandle(r.handle) : GetSceneByName(r.name)) {
            DoUnload(*s);
            r.op->progress = 1.f;
            r.op->isDone = true;
            r.op->completed.Invoke();
        } else {
            r.op->failed = true;
            r.op->isDone = true;
            r.op->error = "Scene not loaded: " + r.name;
            r.op->completed.Invoke();
        }
    }
    pending.clear();
    // Moving from `spareRequests` above left it without room, so the buffer normally goes back
    // here; the comparison keeps the larger one.
    if (spareRequests.capacity() < pending.capacity()) spareRequests = std::move(pending);
}

void SceneManager::DoLoad(Request& r) {
    const SceneRegistry::Builder* builder = SceneRegistry::Find(r.name);
    if (r.mode == LoadSceneMode::Single) {
        // Copied first, because DoUnload erases from `scenes`. With A active and B also loaded,
        // unloading A makes B active for a moment, so activeSceneChanged is raised for B and then
        // for the new scene.
        small_blocks::Vector<Scene*> old;
        for (auto& s : scenes)
            old.push_back(s.get());
        for (Scene* s : old)
            DoUnload(*s);
    }
    auto scene = std::make_unique<Scene>(r.name, SceneRegistry::IndexOf(r.name), nextHandle++);
    Scene* s = scene.get();
    scenes.push_back(std::move(scene));
    // Comes before the builder, so activeSceneChanged listeners see a scene that has no objects
    // yet.
    if (r.mode == LoadSceneMode::Single || !active) SetActiveScene(s);
    Scene* previousBuilding = building;
    // Makes SceneForNewObjects choose this scene even when an additive load leaves another one
    // active.
    building = s;
    if (builder && *builder) (*builder)(*s);
    building = previousBuilding;
    // The operation is filled in before either event, so listeners of both find it done and can
    // use its handle.
    r.op->progress = 1.f;
    r.op->isDone = true;
    r.op->sceneHandle = s->id;
    sceneLoaded.Invoke(*s, r.mode);
    r.op->completed.Invoke();
}

void SceneManager::DoUnload(Scene& scene) {
    if (scene.unloading) return;
    // From here lookups by name and handle skip the scene, and a nested call returns at the check
    // above.
    scene.unloading = true;
    auto& engine = Engine::Current();
    // Every root, also those already queued for destruction: the queue must not outlive them.
    small_blocks::Vector<GameObject*> roots;
    for (auto& r : scene.roots)
        roots.push_back(r.get());
    for (GameObject* root : roots)
        engine.DestroyNow(root);
    scene.loaded = false;
    sceneUnloaded.Invoke(scene);
    // Searched only after the call-backs, which may have changed `scenes` and made an earlier
    // iterator invalid.
    auto it = std::find_if(scenes.begin(), scenes.end(),
                           [&](const std::unique_ptr<Scene>& p) { return p.get() == &scene; });
    std::unique_ptr<Scene> owned;
    if (it != scenes.end()) {
        owned = std::move(*it);
        scenes.erase(it);
    }
    if (active == &scene) {
        // Cleared first so that listeners get null as the previous scene, not the one going away.
        // With no scene left it stays null, and new objects go to the persistent scene.
        active = nullptr;
        for (auto& s : scenes)
            if (s->loaded) {
                SetActiveScene(s.get());
                break;
            }
    }
    // `owned` is freed here, after every call-back has run.
}

void SceneManager::MoveToPersistent(GameObject* object) {
    Scene* from = object->scene();
    if (!from || from == persistent.get()) return;
    auto it = std::find_if(from->roots.begin(), from->roots.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
    // A child object isn't among the roots, so it stays where it is.
    if (it == from->roots.end()) return;
    // Ownership is taken before the erase, which would otherwise destroy the object.
    auto owned = std::move(*it);
    from->roots.erase(it);
    object->rootScene = persistent.get();
    persistent->roots.push_back(std::move(owned));
}

void SceneManager::DestroyAll() {
    // Waiting requests are dropped: their operations never become done.
    requests.clear();
    std::vector<Scene*> all;
    for (auto& s : scenes)
        all.push_back(s.get());
    for (Scene* s : all)
        DoUnload(*s);
    // Persistent roots go last, so they still exist while the other scenes unload.
    auto& engine = Engine::Current();
    std::vector<GameObject*> roots;
    for (auto& r : persistent->roots)
        roots.push_back(r.get()); // queued ones too, as above
    for (GameObject* root : roots)
        engine.DestroyNow(root);
    persistent->roots.clear();
}

} // namespace engine
