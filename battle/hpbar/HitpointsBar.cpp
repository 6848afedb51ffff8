#include "battle/hpbar/HitpointsBar.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

engine::ui::Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return engine::ui::Color(1.f);
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            const float f = span > 0.f ? (t - a.time) / span : 1.f;
            return a.color + (b.color - a.color) * f;
        }
    }
    return keys.back().color;
}

void HitpointsBar::Awake() {
    mainCamera = engine::Camera::main();
    SetProgress(1.f);
}

void HitpointsBar::LateUpdate() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (mainCamera) transform().SetRotation(mainCamera->transform().rotation());
}

void HitpointsBar::SetProgress(float progress) {
    const float clamped = std::clamp(progress, 0.f, 1.f);
    if (progressBar) progressBar->SetValue(clamped);
    if (progressImage) progressImage->color = stagesGradient.Evaluate(clamped);
    if (!IgnoreProgress) gameObject().SetActive(progress < 1.f);
}

void HitpointsBar::RefreshProgress() {
    SetProgress(progressBar ? progressBar->value() : 1.f);
}
