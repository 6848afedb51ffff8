// The loading scene: a loading bar on a screen canvas and the loader that brings in the main scene.
#pragma once
namespace engine {
class Scene;
}

namespace ironcamp {
void BuildLoadingScene(engine::Scene& scene);
}
