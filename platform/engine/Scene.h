// A loaded scene: a name, a build index and its root objects. A popup's scene comes and goes with the
// popup, so the scene and its list of roots take their memory from the small-block lists.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/SmallBlocks.h"

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle);
    ~Scene();
    static void* operator new(std::size_t bytes) { return small_blocks::Allocate(bytes); }
    static void operator delete(void* block) noexcept { small_blocks::Free(block); }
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
    small_blocks::Vector<std::unique_ptr<GameObject>> roots;
};

} // namespace engine
