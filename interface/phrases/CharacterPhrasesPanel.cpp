/*
 * Turns the bubble's holder to the camera in LateUpdate and drives the bubble's opacity through
 * two coroutines. Show sets the text, refreshes the layout and raises alpha to 1; Hide lowers it
 * to 0. Both change the same panelGroup alpha from wherever it stands, so running them at once
 * would make them pull against each other.
 */
#include "interface/phrases/CharacterPhrasesPanel.h"

#include <algorithm>

#include "core/sounds/SoundsManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void CharacterPhrasesPanel::Awake() {
    mainCamera = engine::Camera::main();
}

void CharacterPhrasesPanel::LateUpdate() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    engine::Transform* holder = transform().parent();
    if (!mainCamera || !holder) return;
    const engine::Transform& camera = mainCamera->transform();
    holder->LookAt(camera.position(), camera.up());
}

float CharacterPhrasesPanel::Alpha() const {
    return panelGroup ? panelGroup->alpha : 0.f;
}

std::string CharacterPhrasesPanel::ShownText() const {
    return phraseText ? phraseText->PlainText() : std::string();
}

// The text is taken by value so it lives in the coroutine across its waits; `sounds` is a
// reference and must outlive the fade.
engine::Routine CharacterPhrasesPanel::Show(std::string text, SoundsManager& sounds) {
    if (phraseText) phraseText->SetText(text);
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (layoutGroup) {
        layoutGroup->SetEnabled(false);
        layoutGroup->SetEnabled(true);
    }
    co_await engine::NextFrame{};
    if (!panelGroup) co_return;
    while (panelGroup->alpha < 1.f) {
        // At fadingSpeed 3 a fade from 0 takes about a third of a second; the clamp lands on
        // exactly 1, which ends the loop.
        panelGroup->alpha = std::min(1.f, panelGroup->alpha + engine::Time::deltaTime * fadingSpeed);
        co_await engine::NextFrame{};
    }
    sounds.PlayByType(SoundType::SpeechBubble);
}

engine::Routine CharacterPhrasesPanel::Hide() {
    if (!panelGroup) co_return;
    while (panelGroup->alpha > 0.f) {
        panelGroup->alpha = std::max(0.f, panelGroup->alpha - engine::Time::deltaTime * fadingSpeed);
        co_await engine::NextFrame{};
    }
}
