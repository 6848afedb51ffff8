// The main scene: its option components, the composition root, and (later) the map.
#pragma once
namespace engine {
class Scene;
}

namespace ironcamp {
void BuildMainScene(engine::Scene& scene);
}
