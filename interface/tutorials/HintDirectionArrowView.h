// The pointer that leads the hero to the target of the active navigation hint: a line on the ground from
// the hero towards the target that fades in and out (new style), or a 3-D arrow that turns to the
// target and shrinks as the hero comes near (old style). It follows the hero's position, not his turns.
#pragma once
#include "core/context/BaseView.h"
#include "engine/Handle.h"
#include "tween/Tween.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
struct Material;
} // namespace engine
class RemoteConfigOptions;

class HintDirectionArrowView : public BaseView {
public:
    // Scene data.
    engine::LineRenderer* lineRenderer = nullptr;
    engine::GameObject* arrow = nullptr;
    float scalingTime = 0.3f;
    float hidingDistance = 4.f;
    float fadingTime = 0.35f;
    float distanceBeforeTarget = 1.f;
    // What the arrow rides with (the hero); none leaves it where it is.
    engine::Transform* follow = nullptr;

    void Inject(di::Injector& in) override;
    void Init();
    void SetTargetTransform(engine::Transform* target);
    void Hide();
    void ForceHide();
    void HideIfNoTarget();
    void Update() override;

    bool IsAllowed() const { return isActive; }
    void Allow() { isActive = true; }
    engine::Transform* TargetTransform() const;
    float LineAlpha() const;

private:
    bool NewStyle() const;
    void FollowHero();
    void FadeLine(float to, float time, bool hideAtEnd);

    RemoteConfigOptions* remoteConfig = nullptr;
    bool isActive = true;
    engine::Handle<engine::GameObject> target;
    engine::Material* lineMaterial = nullptr;
    tween::Tweener fade;
    tween::Tweener scaling;
};
