// Scenes by name and build index. Loads and unloads are carried out at the end of the frame in which
// they are asked for, so a scene's objects exist from the next frame on; both raise their events.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// The running state of a load or unload request.
struct AsyncOperation {
    float progress = 0.f;
    bool isDone = false;
    bool failed = false;
    std::string error;
    int sceneHandle = 0; // a load's scene once done (see SceneManager::GetSceneByHandle)
    Event<> completed;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

// Scene builders registered by name; the order of registration gives the build index.
class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;
    static int Register(std::string name, Builder builder);
    static const Builder* Find(std::string_view name);
    static std::string NameOf(int buildIndex); // empty when unknown
    static int IndexOf(std::string_view name); // -1 when unknown
    static void Clear();
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    AsyncOperationPtr LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) {
        return LoadSceneAsync(name, mode);
    }
    // By name: the first loaded scene of that name. By scene: exactly that one, also when a scene of the
    // same name was loaded more than once.
    AsyncOperationPtr UnloadSceneAsync(std::string_view name);
    AsyncOperationPtr UnloadSceneAsync(const Scene& scene);

    Scene* GetActiveScene() const { return active; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByHandle(int handle) const; // null once unloaded (or unloading)
    int sceneCount() const;                    // loaded scenes, without the persistent one
    Scene* GetSceneAt(int index) const;
    Scene& PersistentScene() { return *persistent; }
    std::vector<Scene*> AllScenes() const; // loaded ones and the persistent one

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    // Where GameObject::Create puts a new root object.
    Scene* SceneForNewObjects() const { return building ? building : active ? active : persistent.get(); }

    // Called by the engine at the end of each frame.
    void ProcessRequests();
    // Moves a root object into the persistent scene.
    void MoveToPersistent(GameObject* object);
    // Destroys every scene at shutdown.
    void DestroyAll();

private:
    struct Request {
        bool load;
        std::string name;
        LoadSceneMode mode;
        AsyncOperationPtr op;
        int handle = 0; // an unload of this very scene; 0: by name
    };
    void DoLoad(Request& r);
    void DoUnload(Scene& scene);

    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    Scene* building = nullptr;
    std::vector<Request> requests;
    std::vector<Request> spareRequests; // the room of the last frame's requests
    int nextHandle = 1;
};

} // namespace engine
