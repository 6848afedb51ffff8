#include "battle/hpbar/HitpointsBar.h"

#include <algorithm>
#include <cstring>

#include <emmintrin.h>

#include "engine/GameObject.h"
#include "engine/Lanes.h"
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

namespace {
// engine::SameBits for two rotations, on one register each: the rotations just read are compared where
// they stand, not first stored to be compared word by word.
inline bool SameBits(const glm::quat& a, const glm::quat& b) {
    __m128i x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(x, y)) == 0xffff;
}
static_assert(sizeof(glm::quat) == sizeof(__m128i));
} // namespace

void HitpointsBar::Awake() {
    mainCamera = engine::Camera::main();
    SetProgress(1.f);
}

void HitpointsBar::LateUpdate() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!mainCamera) return;
    engine::Transform& t = gameObject().transform();
    const glm::quat camera = mainCamera->gameObject().transform().rotation();
    const engine::Transform* parent = t.parent();
    const glm::quat parentRotation = parent ? parent->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    // The same camera and parent rotations give the same facing: while the bar still holds the one
    // worked out last, there is nothing to do.
    if (faced.made && faced.underParent == (parent != nullptr) && SameBits(faced.camera, camera) &&
        SameBits(faced.parentRotation, parentRotation) && SameBits(faced.local, t.localRotation()))
        [[likely]] return;
    Face(t, camera, parent != nullptr, parentRotation);
}

// Out of line: a bar turns again only when the camera, its owner or the bar itself turned, and the
// frame's every other bar need not pay for the registers this takes.
void HitpointsBar::Face(engine::Transform& t, const glm::quat& camera, bool underParent,
                        const glm::quat& parentRotation) {
    // The local rotation that faces the camera, worked out as SetRotation does; written only when it is
    // not already there, so a bar that keeps facing the camera leaves its transform (and children) clean.
    const glm::quat facing = underParent ? glm::normalize(glm::inverse(parentRotation) * camera) : camera;
    if (!engine::SameBits(facing, t.localRotation())) t.SetLocalRotation(facing);
    faced = {true, underParent, camera, parentRotation, facing};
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
