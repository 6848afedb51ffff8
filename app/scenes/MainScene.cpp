#include "app/scenes/MainScene.h"

#include "core/context/MainContextRoot.h"
#include "core/options/OptionsRoot.h"
#include "core/options/OptionsSceneData.h"
#include "engine/GameObject.h"

namespace ironcamp {

void BuildMainScene(engine::Scene&) {
    auto* optionsObject = engine::GameObject::Create("Options");
    auto& options = optionsObject->AddComponent<OptionsRoot>();
    BuildOptions(options);

    // Created inactive so that its references are set before it wakes.
    auto* rootObject = engine::GameObject::Create("MainContextRoot", nullptr, false);
    auto& root = rootObject->AddComponent<MainContextRoot>();
    root.optionsRoot = &options;
    rootObject->SetActive(true);
}

} // namespace ironcamp
