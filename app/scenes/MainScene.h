// The main scene: its option components, the composition root, and (later) the map.
#pragma once
namespace engine {
class Scene;
}

namespace ironcamp {
void BuildMainScene(engine::Scene& scene);
// The installed scene data can be read and holds a map; false (with an error naming the file) when not.
bool MainSceneDataUsable();
}
