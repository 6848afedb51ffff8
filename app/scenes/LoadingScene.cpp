/*
 * Builds a full-screen canvas with a title and a progress bar, then a loader object that holds a
 * pointer to that bar. The bar comes first because the loader is linked to it. The scene argument
 * is not used: every object is made through GameObject::Create.
 */
#include "app/scenes/LoadingScene.h"

#include "core/levels/SceneLoader.h"
#include "core/services/ProgressBar.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ironcamp {

namespace {

// Returns the new component so that a caller can keep it, as the bar's fill does. Stretched
// objects pass anchors from 0 to 1 with size zero; boxes of a fixed size pass two equal anchors
// and their size.
engine::ui::RectTransform& Rect(engine::GameObject* o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size) {
    auto& rect = o->AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    return rect;
}

ProgressBar& BuildLoadingBar() {
    auto* canvasObject = engine::GameObject::Create("LoadingCanvas");
    canvasObject->AddComponent<engine::ui::Canvas>().sortingOrder = 100;
    canvasObject->AddComponent<engine::ui::CanvasScaler>();
    Rect(canvasObject, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f});
    auto* back = engine::GameObject::Create("Background", canvasObject);
    Rect(back, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f});
    back->AddComponent<engine::ui::Image>().color = {0.12f, 0.16f, 0.2f, 1.f};

    auto* title = engine::GameObject::Create("Title", canvasObject);
    Rect(title, {0.5f, 0.55f}, {0.5f, 0.55f}, {800.f, 120.f});
    auto& text = title->AddComponent<engine::ui::Text>();
    text.text = "Loading...";
    text.fontSize = 72.f;
    text.alignment = engine::ui::TextAnchor::MiddleCenter;

    auto* barObject = engine::GameObject::Create("LoadingBar", canvasObject);
    Rect(barObject, {0.5f, 0.45f}, {0.5f, 0.45f}, {800.f, 48.f});
    barObject->AddComponent<engine::ui::Image>().color = {0.25f, 0.28f, 0.32f, 1.f};
    auto& slider = barObject->AddComponent<engine::ui::Slider>();
    // The bar only shows progress, so it takes no input.
    slider.interactable = false;
    auto* fillObject = engine::GameObject::Create("Fill", barObject);
    auto& fillRect = Rect(fillObject, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f});
    fillObject->AddComponent<engine::ui::Image>().color = {0.95f, 0.75f, 0.2f, 1.f};
    slider.fillRect = &fillRect;
    auto& bar = barObject->AddComponent<ProgressBar>();
    bar.slider = &slider;
    // Comes after the slider is assigned, so that the call has a slider to work on.
    bar.UpdageProgress(0.f);
    return bar;
}

} // namespace

void BuildLoadingScene(engine::Scene&) {
    ProgressBar& bar = BuildLoadingBar();
    // Created inactive so that the loader does not wake before its bar and its default
    // configuration are set; SetActive(true) has to stay last.
    auto* loaderObject = engine::GameObject::Create("SceneLoader", nullptr, false);
    auto& loader = loaderObject->AddComponent<SceneLoader>();
    loader.loadingBar = &bar;
    // The main scene applies this same configuration when it is loaded without a loading scene.
    loader.defaultLevelConfig = SceneLoader::BuiltInLevelConfig();
    loaderObject->SetActive(true);
}

} // namespace ironcamp
