#include "app/scenes/MainScene.h"

#include "battle/player/PlayerCharacterView.h"
#include "battle/player/PlayerTemplates.h"
#include "core/context/MainContextRoot.h"
#include "core/options/CommonOptions.h"
#include "core/options/OptionsRoot.h"
#include "core/options/OptionsSceneData.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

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

    // The hero registers with the running context; other parts reach him through the common options.
    if (auto* hero = engine::Resources::Instantiate(PlayerCharacterTemplatePath)) {
        auto* view = hero->GetComponent<PlayerCharacterView>();
        if (auto* common = optionsObject->GetComponent<CommonOptions>()) {
            common->PlayerView = view;
            common->Player = view;
        }
    }
}

} // namespace ironcamp
