#include "interface/hud/OffscreenIndicators.h"

#include <cfloat>
#include <cmath>

#include "core/model/IEnemy.h"
#include "core/model/IGameModel.h"
#include "core/model/IPlayer.h"
#include "core/options/CommonOptions.h"
#include "core/signals/Signals.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tween/Tweens.h"

namespace {
// The engine's approximate float equality.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8.f);
}
} // namespace

// Base marker

void BaseOffscreenIndicatorView::Prepare(engine::Transform* origin, engine::Camera* mainCamera,
                                         engine::Transform* target) {
    originTrans = origin;
    camera = mainCamera;
    if (target) targetTrans = target;
    if (indicator) {
        originalScale = indicator->transform().localScale();
        indicator->transform().SetLocalScale(glm::vec3(0.f));
        // Hidden until its target leaves the screen.
        indicator->SetActive(false);
    }
    CalcScreenLimits();
    prepared = true;
}

void BaseOffscreenIndicatorView::CalcScreenLimits() {
    const float w = static_cast<float>(engine::Screen::width);
    const float h = static_cast<float>(engine::Screen::height);
    leftPixelLimit = leftIntendPercent * w;
    rightPixelLimit = w - rightIntendPercent * w;
    topPixelLimit = h - topIntendPercent * h;
    bottomPixelLimit = bottomIntendPercent * h + static_cast<float>(regularBannerPixelHeight);
}

void BaseOffscreenIndicatorView::Update() {
    if (!prepared) return;
    if (!targetTrans || !originTrans || !camera || !indicator) {
        Hide();
        return;
    }
    const glm::vec3 o = camera->WorldToScreenPoint(originTrans->position());
    glm::vec3 targetWorld = targetTrans->position();
    targetWorld.z += targetZOffset;
    const glm::vec3 t = camera->WorldToScreenPoint(targetWorld);
    // Shown only while the target is out of view; the margins only place the marker, so a target in
    // the margins (or over the banner) is on screen and keeps its marker hidden.
    const float w = static_cast<float>(engine::Screen::width);
    const float h = static_cast<float>(engine::Screen::height);
    const float inX = std::min(w, std::max(t.x, 0.f));
    const float inY = std::min(h, std::max(t.y, 0.f));
    if (Approximately(inX, t.x) && Approximately(inY, t.y)) {
        Hide();
        return;
    }
    const float x = std::min(rightPixelLimit, std::max(t.x, leftPixelLimit));
    const float y = std::min(topPixelLimit, std::max(t.y, bottomPixelLimit));
    Show();
    if (outerRingTrans) {
        const float degrees = glm::degrees(std::atan2(t.y - o.y, t.x - o.x));
        outerRingTrans->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    }
    indicator->transform().SetPosition({x, y, 0.f});
}

void BaseOffscreenIndicatorView::Show() {
    if (showing || !indicator) return;
    showing = true;
    StopScalingAnimation();
    indicator->SetActive(true);
    if (appearanceEffect == Effect::Scale) {
        scaleTween =
            tween::Scale(indicator->transform(), originalScale, appearanceEffectTime).SetLink(*indicator);
        hideAfterAnimation = false;
    } else {
        indicator->transform().SetLocalScale(originalScale);
    }
}

void BaseOffscreenIndicatorView::Hide() {
    if (!showing || !indicator) return;
    showing = false;
    StopScalingAnimation();
    if (disappearanceEffect == Effect::None) {
        indicator->SetActive(false);
        return;
    }
    hideAfterAnimation = true;
    scaleTween = tween::Scale(indicator->transform(), glm::vec3(0.f), disappearanceEffectTime)
                     .SetLink(*indicator)
                     .OnComplete([this] { OnAnimationComplete(); });
}

void BaseOffscreenIndicatorView::StopScalingAnimation() {
    scaleTween.Kill();
}

void BaseOffscreenIndicatorView::OnAnimationComplete() {
    if (hideAfterAnimation && indicator) indicator->SetActive(false);
}

void BaseOffscreenIndicatorView::ToggleImages() {
    for (auto* image : indicatorImages)
        if (image) image->SetEnabled(!image->enabled());
}

// Camp marker

void CampOffscreenIndicatorView::SetHealth(float current, float maximum) {
    if (!healthIndicator || maximum <= 0.f) return;
    const float f = current / maximum;
    healthIndicator->SetFillAmount(f);
    healthIndicator->color = stagesGradient.Evaluate(f);
}

void CampOffscreenIndicatorView::PunchOnHit() {
    if (!showing || !indicator) return;
    StopScalingAnimation();
    indicator->transform().SetLocalScale(originalScale);
    scaleTween = tween::PunchScale(indicator->transform(), punch, duration, vibrato, elasticity)
                     .SetLink(*indicator)
                     .OnComplete([this] { OnAnimationComplete(); });
}

template <class V> void BaseOffscreenIndicatorMediator<V>::PrepareView(engine::Transform* target) {
    auto& common = this->injector->template Get<CommonOptions>();
    engine::Transform* hero = common.PlayerView ? &common.PlayerView->Transform() : nullptr;
    this->View().Prepare(hero, common.MainCamera, target);
}

void CampOffscreenIndicatorMediator::OnRegister() {
    Listen<OnPlayerCampHealthChangeSignal>(
        [this](float current, float maximum) { View().SetHealth(current, maximum); });
    Listen<OnPlayerCampAttackedSignal>([this](float) { View().PunchOnHit(); });
    Listen<ToggleUiSignal>([this] { View().ToggleImages(); });
    PrepareView(injector->Get<CommonOptions>().CampBody);
}

// Enemy marker

void EnemyOffscreenIndicatorMediator::OnRegister() {
    model = &injector->Get<IGameModel>();
    Listen<ToggleUiSignal>([this] { View().ToggleImages(); });
    PrepareView(nullptr);
}

IEnemy* EnemyOffscreenIndicatorMediator::LeadingEnemy(IGameModel& model) {
    IEnemy* best = nullptr;
    double bestPosition = -static_cast<double>(FLT_MAX) * 2.0; // below every possible position
    for (const auto& handle : model.AttackingEnemies()) {
        IEnemy* enemy = handle.Get();
        if (!enemy || enemy->IsDead()) continue;
        const double position = enemy->SplinePosition();
        if (position > bestPosition) {
            best = enemy;
            bestPosition = position;
        }
    }
    return best;
}

void EnemyOffscreenIndicatorMediator::Update() {
    IEnemy* leader = LeadingEnemy(*model);
    if (!leader) {
        currentEnemy = nullptr;
        View().SetTarget(nullptr);
        return;
    }
    if (currentEnemy.Get() == leader) return;
    currentEnemy = leader;
    View().SetTarget(&leader->EnemyTransform());
}
