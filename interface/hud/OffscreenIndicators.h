// Markers at the screen's edge pointing from the hero at something out of view: the camp, with its health
// as a coloured fill that punches when the camp is hit, and the enemy that has come farthest along the
// enemies' path. The base view does the geometry and the show and hide effects.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/context/BaseView.h"
#include "core/model/HandleList.h"
#include "engine/Handle.h"
#include "engine/ui/Gradient.h"
#include "interface/hud/HudMediator.h"
#include "tween/Tween.h"

namespace engine {
class Camera;
class Transform;
namespace ui {
class Image;
class RectTransform;
} // namespace ui
} // namespace engine
class IEnemy;
class IGameModel;

class BaseOffscreenIndicatorView : public BaseView {
public:
    enum class Effect { None = 0, Scale = 1 };

    engine::GameObject* indicator = nullptr;
    std::vector<engine::ui::Image*> indicatorImages;
    engine::ui::RectTransform* outerRingTrans = nullptr;
    engine::Transform* targetTrans = nullptr;
    float targetZOffset = -1.2f;
    int regularBannerPixelHeight = 70;
    int tabletBannerPixelHeight = 110;
    float leftIntendPercent = 0.065f;
    float rightIntendPercent = 0.065f;
    float bottomIntendPercent = 0.065f;
    float topIntendPercent = 0.032f;
    Effect appearanceEffect = Effect::Scale;
    float appearanceEffectTime = 0.5f;
    Effect disappearanceEffect = Effect::Scale;
    float disappearanceEffectTime = 0.2f;
    glm::vec3 originalScale{1.f};
    bool showing = false;
    bool hideAfterAnimation = false;
    float leftPixelLimit = 0.f, rightPixelLimit = 0.f, topPixelLimit = 0.f, bottomPixelLimit = 0.f;

    // The hero and the camera come from the common options.
    void Prepare(engine::Transform* origin, engine::Camera* camera, engine::Transform* target = nullptr);
    void SetTarget(engine::Transform* target) { targetTrans = target; }
    void Show();
    void Hide();
    void StopScalingAnimation();
    void OnAnimationComplete();
    void ToggleImages();
    void Update() override;
    void OnViewDestroy() override { StopScalingAnimation(); }

protected:
    tween::Tween scaleTween;

private:
    void CalcScreenLimits();
    engine::Transform* originTrans = nullptr;
    engine::Camera* camera = nullptr;
    bool prepared = false;
};

class CampOffscreenIndicatorView : public BaseOffscreenIndicatorView {
public:
    engine::ui::Image* healthIndicator = nullptr;
    engine::ui::Gradient stagesGradient;
    glm::vec3 punch{0.3f, 0.3f, 0.f};
    float duration = 0.3f;
    int vibrato = 10;
    float elasticity = 1.f;

    void SetHealth(float current, float maximum);
    // Only a marker on show punches: a hit on a camp in view leaves its marker hidden.
    void PunchOnHit();
};

class EnemyOffscreenIndicatorView : public BaseOffscreenIndicatorView {};

template <class V> class BaseOffscreenIndicatorMediator : public HudMediator<V> {
protected:
    // Prepares the view on the hero and the main camera, pointing at `target`.
    void PrepareView(engine::Transform* target);
};

class CampOffscreenIndicatorMediator : public BaseOffscreenIndicatorMediator<CampOffscreenIndicatorView> {
public:
    void OnRegister() override;
};

// Each frame points at the living attacker farthest along the path (the earlier one on a tie).
class EnemyOffscreenIndicatorMediator : public BaseOffscreenIndicatorMediator<EnemyOffscreenIndicatorView> {
public:
    void OnRegister() override;
    void Update() override;
    // The living attacker furthest along the road (the first of equals), read off every attacker.
    static IEnemy* LeadingEnemy(IGameModel& model);

private:
    using Attackers = HandleList<IEnemy>;
    // The first living attacker furthest along (and its place in the list); watchedAll tells whether the
    // path followers' front watch sees every rise of each listed one.
    static IEnemy* Scan(const Attackers& attackers, bool& watchedAll, std::size_t& bestAt);
    // The same answer, kept from frame to frame while the front watch shows no other attacker can have come
    // level with the leader.
    IEnemy* Leader();
    // Takes in what the attackers went through since they were last seen; answers whether the kept leader
    // (when it still `leader`s) is still among them and no attacker new to them could stand at `mark` or
    // past it.
    bool Relist(const Attackers& attackers, bool leader, double mark);

    IGameModel* model = nullptr; // looked up once: the marker asks it every frame
    engine::Handle<IEnemy> currentEnemy;
    static constexpr std::size_t kNowhere = ~std::size_t{0};
    engine::Handle<IEnemy> kept; // the leader found last (the list's own handle)
    std::uint64_t watched = 0;   // the front watch's count as it was held for it (0: not held)
    // The attackers' list as last seen, and what it had gone through then.
    const Attackers* seenList = nullptr;
    Attackers::Changes seen;
};
