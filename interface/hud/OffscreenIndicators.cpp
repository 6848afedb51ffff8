#include "interface/hud/OffscreenIndicators.h"

#include <algorithm>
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
#include "spline/PathFollower.h"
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

IEnemy* EnemyOffscreenIndicatorMediator::Scan(const Attackers& attackers, bool& watchedAll,
                                              std::size_t& bestAt) {
    IEnemy* best = nullptr;
    bestAt = kNowhere;
    double bestPosition = -static_cast<double>(FLT_MAX) * 2.0; // below every possible position
    watchedAll = true;
    for (std::size_t at = 0; at < attackers.size(); ++at) {
        IEnemy* enemy = attackers[at].Get();
        if (!enemy) continue; // an empty handle never reads live again
        watchedAll = watchedAll && enemy->StandingWatched();
        if (enemy->IsDead()) continue;
        const double position = enemy->SplinePosition();
        if (position > bestPosition) {
            best = enemy;
            bestPosition = position;
            bestAt = at;
        }
    }
    return best;
}

IEnemy* EnemyOffscreenIndicatorMediator::LeadingEnemy(IGameModel& model) {
    bool watchedAll;
    std::size_t at;
    return Scan(model.AttackingEnemies(), watchedAll, at);
}

bool EnemyOffscreenIndicatorMediator::Relist(const Attackers& attackers, bool leader, double mark) {
    const Attackers::Changes was = seen;
    const bool sameList = seenList == &attackers;
    seenList = &attackers;
    seen = attackers.ChangesSoFar();
    // Edited otherwise than by appends and removals (or another list): nothing is known of its entries.
    if (!leader || !sameList || seen.shapes != was.shapes) return false;
    // Taken out by a removal, the kept leader is not found again (one listed anew is a newcomer too).
    if (seen.removals != was.removals &&
        std::none_of(attackers.begin(), attackers.end(),
                     [&](const engine::Handle<IEnemy>& h) { return h.SameTaking(kept); }))
        return false;
    // The attackers appended since are among the last as many entries (removals may have taken some of
    // them, bringing older ones into that range, which are looked at again to no harm). A newcomer was
    // not bound by the watch: it may stand anywhere.
    const std::size_t count = attackers.size();
    const std::uint64_t appended = seen.appends - was.appends;
    for (std::size_t at = appended < count ? count - static_cast<std::size_t>(appended) : 0; at < count; ++at)
        if (const IEnemy* enemy = attackers[at].Get())
            if (!enemy->StandingWatched() || (!enemy->IsDead() && !(enemy->SplinePosition() < mark)))
                return false;
    return true;
}

IEnemy* EnemyOffscreenIndicatorMediator::Leader() {
    spline::FrontWatch& front = spline::PathFollower::front;
    const Attackers& attackers = model->AttackingEnemies();
    // The leader found last leads still while the watch's count stands (no other follower was placed at
    // or past the mark, nothing else rose), it lives, is not dead and stands at the mark, it is still
    // listed, and no attacker new to the list stands at the mark or past it. Every other attacker was
    // behind it when it was found (or level and listed after it) and has only fallen back or stayed
    // short of the mark since.
    IEnemy* leader = watched != 0 && front.count == watched ? kept.Get() : nullptr;
    if (leader && (leader->IsDead() || !(leader->SplinePosition() == front.mark))) leader = nullptr;
    if (!Relist(attackers, leader != nullptr, front.mark)) leader = nullptr;
    if (leader) return leader;
    bool watchedAll;
    std::size_t at;
    leader = Scan(attackers, watchedAll, at);
    if (leader && watchedAll) {
        kept = attackers[at];
        watched = front.Hold(leader->StandingFollower(), leader->SplinePosition());
    } else {
        kept.Reset();
        watched = 0;
    }
    return leader;
}

void EnemyOffscreenIndicatorMediator::Update() {
    IEnemy* leader = Leader();
    if (!leader) {
        currentEnemy = nullptr;
        View().SetTarget(nullptr);
        return;
    }
    if (currentEnemy.Get() == leader) return;
    currentEnemy = leader;
    View().SetTarget(&leader->EnemyTransform());
}
