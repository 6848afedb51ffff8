/*
 * Flies one currency icon to its counter and destroys it there. Send picks the face, reads the
 * target and starts one tween per axis; the vertical one decides the outcome, counting the landing
 * on completion and destroying the icon when it is killed. The landing count and place are shared
 * by all icons.
 */
#include "interface/effects/FlyingCurrency.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "interface/popups/PopupLayout.h"
#include "tween/Tweens.h"

namespace {
int landed = 0;
glm::vec3 lastLanding{0.f};
} // namespace

int FlyingCurrency::LandedCount() {
    return landed;
}
glm::vec3 FlyingCurrency::LastLanding() {
    return lastLanding;
}

void FlyingCurrency::Send(const FlyingCurrencyParams& params) {
    // A currency that is neither Soft nor Hard, such as Ticket, shows neither face.
    if (SoftCurrencyGo) SoftCurrencyGo->SetActive(params.currencyType == CurrencyType::Soft);
    if (HardCurrencyGo) HardCurrencyGo->SetActive(params.currencyType == CurrencyType::Hard);
    if (!params.targetTrans) {
        engine::Destroy(&gameObject());
        return;
    }
    // Read once, at the start: a counter that moves during the flight is not followed.
    const glm::vec3 target = params.targetTrans->position();
    const float time = std::max(params.time, 0.f);
    flightX = tween::MoveX(transform(), target.x, time);
    flightX.SetEase(params.movingEaseX).SetUpdate(true).SetLink(*this);
    flightX.Play();
    flightY = tween::MoveY(transform(), target.y, time);
    flightY.SetEase(params.movingEaseY).SetUpdate(true).SetLink(*this);
    // Landed, or stopped on the way: the icon goes.
    engine::Handle<FlyingCurrency> self(this);
    flightY.OnComplete([self] {
        if (FlyingCurrency* icon = self.Get()) {
            ++landed;
            lastLanding = icon->transform().position();
        }
    });
    flightY.OnKill([self] {
        if (FlyingCurrency* icon = self.Get(); icon && !icon->destroying)
            engine::Destroy(&icon->gameObject());
    });
    flightY.Play();
}

void FlyingCurrency::OnDestroy() {
    // Set before the kills, because killing flightY runs its OnKill callback, which would
    // otherwise ask for the destruction of an object already being destroyed.
    destroying = true;
    flightX.Kill();
    flightY.Kill();
}

namespace {
engine::GameObject* BuildFlyingCurrency(engine::GameObject* parent) {
    using namespace popup_layout;
    auto* icon = Element("FlyingCurrency", parent, {0.5f, 0.5f}, {64.f, 64.f});
    auto& fly = icon->AddComponent<FlyingCurrency>();
    auto* soft = Element("SoftCurrency", icon, {0.5f, 0.5f}, {64.f, 64.f});
    Fill(soft, {1.f, 0.82f, 0.2f, 1.f}).sprite = "Sprites/Currency/Soft";
    auto* hard = Element("HardCurrency", icon, {0.5f, 0.5f}, {60.f, 60.f});
    Fill(hard, {0.35f, 0.9f, 0.55f, 1.f}).sprite = "Sprites/Currency/Hard";
    // Both faces ignore taps, so an icon passing over a button doesn't block it.
    for (auto* face : {soft, hard})
        face->GetComponent<engine::ui::Image>()->raycastTarget = false;
    fly.SoftCurrencyGo = soft;
    fly.HardCurrencyGo = hard;
    return icon;
}
} // namespace

void RegisterFlyingCurrencyTemplate() {
    engine::Resources::RegisterTemplate(FlyingCurrency::TemplatePath, BuildFlyingCurrency);
}
