// A loaded scene: a name, a build index and its root objects.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle);
    ~Scene();
    const std::string& name() const { return sceneName; }
    int buildIndex() const { return index; }
    int handle() const { return id; }
    bool isLoaded() const { return loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const { return roots.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Engine;
    std::string sceneName;
    int index;
    int id;
    bool loaded = true;
    bool unloading = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace engine
