/*
 * Fills and fades the panel that shows a tower's stats. UpdateValues picks a text format for each
 * stat from what the next upgrade adds. Show and Hide flip IsShown and share one fading tween, so
 * a new fade always replaces the running one. The panel's object is active only while it is shown
 * or fading out.
 */
#include "battle/towers/TowerInfoPanel.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "tween/UiTweens.h"

namespace {
// Comparing with <= against this treats zero and negative values as nothing.
constexpr float kSmallestPositive = 1.401298e-45f;
}

void TowerInfoPanel::Awake() {
    mainCamera = engine::Camera::main();
    gameObject().SetActive(false);
}

std::string TowerInfoPanel::StatText(float value, float addition, bool asPercent) const {
    using engine::ui::FormatNumber;
    using engine::ui::FormatText;
    if (addition <= kSmallestPositive) return FormatText(noChangeStatTextFormat, {FormatNumber(value, "0.#"), std::string()});
    if (asPercent)
        return FormatText(statTextAsPercentFormat, {FormatNumber(value, "0.#"), FormatNumber(addition, "0")});
    return FormatText(statTextFormat, {FormatNumber(value, "0.#"), FormatNumber(addition, "0.#")});
}

void TowerInfoPanel::UpdateValues(int currentLevel, float currentDamage, float currentFireRate, float additionalDamage,
                                  float additionalFireRate, bool plusValueAsPercent) {
    using engine::ui::FormatNumber;
    using engine::ui::FormatText;
    if (levelText) levelText->SetText(FormatText(levelFormat, {static_cast<std::int64_t>(currentLevel)}));
    // Only when neither stat grows do both show the maximum format; if just one grows, the other
    // goes through StatText and its no-change format.
    if (additionalDamage <= kSmallestPositive && additionalFireRate <= kSmallestPositive) {
        if (damageStatText) damageStatText->SetText(FormatText(maxStatTextFormat, {FormatNumber(currentDamage, "0.#")}));
        if (fireRateStatText)
            fireRateStatText->SetText(FormatText(maxStatTextFormat, {FormatNumber(currentFireRate, "0.#")}));
        return;
    }
    // A percentage of nothing has no meaning: a stat whose current value is 0 shows its plain addition.
    const bool damagePercent = plusValueAsPercent && currentDamage > kSmallestPositive;
    const bool fireRatePercent = plusValueAsPercent && currentFireRate > kSmallestPositive;
    // The addition becomes a share of the current value: 10 on top of 40 is shown as 25 percent.
    if (damagePercent) additionalDamage = additionalDamage / currentDamage * 100.f;
    if (fireRatePercent) additionalFireRate = additionalFireRate / currentFireRate * 100.f;
    if (damageStatText) damageStatText->SetText(StatText(currentDamage, additionalDamage, damagePercent));
    if (fireRateStatText) fireRateStatText->SetText(StatText(currentFireRate, additionalFireRate, fireRatePercent));
}

void TowerInfoPanel::UpdateTypeIcons(const std::string& typeIcon, const std::string& typeBackIcon) {
    if (typeIconImage) typeIconImage->sprite = typeIcon;
    if (typeBackIconImage) typeBackIconImage->sprite = typeBackIcon;
}

void TowerInfoPanel::FadeTo(float alpha, bool deactivateAtEnd) {
    // Killing a running hide also runs its end callback, which deactivates the panel.
    fadingTweener.Kill();
    if (!panelBody) {
        if (deactivateAtEnd) gameObject().SetActive(false);
        return;
    }
    // No speed set: the fade is over at once.
    const float duration = fadingSpeed > kSmallestPositive ? std::abs(alpha - panelBody->alpha) / fadingSpeed : 0.f;
    // The fade keeps a steady rate: from alpha 0.5 to 1 at speed 4 it takes 0.125 s, so a fade
    // reversed halfway takes half the time.
    fadingTweener = tween::Fade(*panelBody, alpha, duration);
    fadingTweener.SetLink(*this);
    if (!deactivateAtEnd) return;
    engine::GameObject* self = &gameObject();
    auto end = [self] { self->SetActive(false); };
    // The callback is set for both ends, so the panel is deactivated even when the fade is cut
    // short.
    fadingTweener.OnComplete(end).OnKill(end);
}

void TowerInfoPanel::Show() {
    if (IsShown) return;
    // A hide still fading would deactivate the panel when it is killed: it goes before the panel shows.
    fadingTweener.Kill();
    gameObject().SetActive(true);
    IsShown = true;
    FadeTo(1.f, false);
}

void TowerInfoPanel::Hide() {
    if (!IsShown) return;
    // The flag changes before the fade ends, so a Show during the fade is not ignored.
    IsShown = false;
    FadeTo(0.f, true);
}

void TowerInfoPanel::UpdateLookDirection() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    engine::Transform* parent = transform().parent();
    if (!mainCamera || !parent) return;
    const engine::Transform& camera = mainCamera->transform();
    // The parent is turned, so the panel keeps its place relative to it. Using the camera's own up
    // keeps the panel level on the screen.
    parent->LookAt(camera.position(), camera.up());
}
