#include "battle/hpbar/HitpointsBar.h"

#include <algorithm>
#include <cstring>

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

namespace {
bool Same(const glm::quat& a, const glm::quat& b) {
    return std::memcmp(&a, &b, sizeof(glm::quat)) == 0;
}
} // namespace

void HitpointsBar::LateUpdate() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!mainCamera) return;
    engine::Transform& t = transform();
    const glm::quat camera = mainCamera->transform().rotation();
    const engine::Transform* parent = t.parent();
    // The local rotation that faces the camera, worked out as SetRotation does; written only when it is
    // not already there, so a bar that keeps facing the camera leaves its transform (and children) clean.
    const glm::quat facing = parent ? glm::normalize(glm::inverse(parent->rotation()) * camera) : camera;
    if (!Same(facing, t.localRotation())) t.SetLocalRotation(facing);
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
