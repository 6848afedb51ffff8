/*
 * Points from the hero to a target in one of two styles. The remote flag is asked again at each
 * step: Init switches on the line or the arrow, and SetTargetTransform, Hide and Update then
 * branch the same way. Setting a target starts a tween in; hiding drops the target first, then
 * tweens out and switches the object off. While a target is set, Update redraws the pointer and,
 * near the target, writes alpha or scale straight from the distance. Init must come before line
 * fades, as it alone fills lineMaterial.
 */
#include "interface/tutorials/HintDirectionArrowView.h"

#include <algorithm>

#include "core/remote/RemoteConfigOptions.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "tween/Ease.h"
#include "tween/Tweens.h"

void HintDirectionArrowView::Inject(di::Injector& in) {
    remoteConfig = in.TryGet<RemoteConfigOptions>();
}

// The remote flag's inspector default is on.
bool HintDirectionArrowView::NewStyle() const {
    return !remoteConfig || remoteConfig->NewTutorial();
}

engine::Transform* HintDirectionArrowView::TargetTransform() const {
    auto* o = target.Get();
    return o ? &o->transform() : nullptr;
}

float HintDirectionArrowView::LineAlpha() const {
    return lineMaterial ? lineMaterial->color.a : 0.f;
}

void HintDirectionArrowView::Init() {
    FollowHero();
    if (NewStyle()) {
        if (arrow) arrow->SetActive(false);
        if (lineRenderer) {
            lineRenderer->gameObject().SetActive(true);
            lineMaterial = &lineRenderer->material();
            lineMaterial->color.a = 0.f;
        }
        transform().SetLocalScale(glm::vec3(1.f));
    } else {
        if (arrow) arrow->SetActive(true);
        if (lineRenderer) lineRenderer->gameObject().SetActive(false);
        transform().SetLocalScale(glm::vec3(0.f));
    }
}

void HintDirectionArrowView::FadeLine(float to, float time, bool hideAtEnd) {
    if (!lineMaterial) return;
    // The earlier fade is stopped first, or two tweens would write the same alpha.
    fade.Kill();
    engine::Material* material = lineMaterial;
    fade = tween::To<float>(
               *this, [material] { return material->color.a; },
               [material](const float& a) { material->color.a = a; }, to, time)
               .SetEase(tween::Ease::InCubic);
    // The target is looked up again when the fade ends, so the object stays on if a new one has
    // been set by then.
    if (hideAtEnd) fade.OnComplete([this] { HideIfNoTarget(); });
}

void HintDirectionArrowView::SetTargetTransform(engine::Transform* targetTransform) {
    if (isActive) gameObject().SetActive(true);
    target.Reset(targetTransform ? &targetTransform->gameObject() : nullptr);
    if (NewStyle()) {
        if (lineMaterial) lineMaterial->color.a = 0.f;
        FadeLine(1.f, fadingTime, false);
    } else if (transform().localScale().x < 1.f) {
        scaling.Kill();
        scaling = tween::Scale(transform(), 1.f, scalingTime).SetLink(*this);
    }
}

void HintDirectionArrowView::Hide() {
    target.Reset();
    if (NewStyle()) {
        FadeLine(0.f, fadingTime, true);
        // Without a material FadeLine returns at once and no completion follows, so the object is
        // switched off here.
        if (!lineMaterial) HideIfNoTarget();
    } else {
        scaling.Kill();
        scaling = tween::Scale(transform(), 0.f, scalingTime).SetLink(*this).OnComplete([this] {
            gameObject().SetActive(false);
        });
    }
}

void HintDirectionArrowView::ForceHide() {
    // A cleared isActive also keeps SetTargetTransform from switching the object back on, until
    // Allow is called.
    isActive = false;
    gameObject().SetActive(false);
}

void HintDirectionArrowView::HideIfNoTarget() {
    if (!TargetTransform()) gameObject().SetActive(false);
}

void HintDirectionArrowView::FollowHero() {
    if (follow) transform().SetPosition(follow->position());
}

void HintDirectionArrowView::Update() {
    FollowHero();
    engine::Transform* targetTransform = TargetTransform();
    if (!targetTransform) return;
    const glm::vec3 d = targetTransform->position() - transform().position();
    if (NewStyle()) {
        if (!lineRenderer) return;
        const glm::vec3 flat(d.x, 0.f, d.z);
        const float length = glm::length(flat);
        // The share of the line cut off at the target's end: with distanceBeforeTarget 1 and
        // length 4, s is 0.25 and the line stops at 3. Nearer than 1 it clamps to a point.
        const float s = length > 0.f ? std::clamp(distanceBeforeTarget / length, 0.f, 1.f) : 1.f;
        lineRenderer->SetPosition(0, glm::vec3(0.f));
        lineRenderer->SetPosition(1, flat * (1.f - s));
        // With hidingDistance 4 and length 3 the alpha becomes 0.75; farther out it is left to the
        // fade.
        if (length <= hidingDistance && lineMaterial && hidingDistance > 0.f)
            lineMaterial->color.a = std::clamp(length / hidingDistance, 0.f, 1.f);
    } else {
        const float length = glm::length(d);
        if (length <= hidingDistance && hidingDistance > 0.f)
            transform().SetLocalScale(glm::vec3(std::clamp(length / hidingDistance, 0.f, 1.f)));
        // A near-zero offset has no direction to normalize, so the last rotation stays.
        if (length > 1e-5f) transform().SetRotation(engine::LookRotation(d / length));
    }
}
