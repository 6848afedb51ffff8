/*
 * Holds the camp's health and payment rules and shows their results on the bar, texts, icons and
 * effects. Current health lives in the save and is read back through HitPoints, while maxHitPoints
 * is kept here and filled by UpdateStats, which Init calls. ApplyDamage lowers the health and
 * starts the lose effect at zero. A payment goes from PaymentAmount through
 * StartCoinPayingSequence to ProcessCoinPaid, which repairs a damaged camp or pays off the upgrade
 * price of a whole one, then raises an event when either is complete.
 */
#include "battle/camp/PlayerCampView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/common/BattleSounds.h"
#include "battle/currency/PaidCoinFlight.h"
#include "battle/hpbar/HitpointsBar.h"
#include "core/analytics/EventsManager.h"
#include "core/debug/Debugger.h"
#include "core/model/IGameModel.h"
#include "core/model/IPlayer.h"
#include "core/options/CommonOptions.h"
#include "core/options/PlayerOptions.h"
#include "core/pools/CurrenciesPool.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/services/HapticManager.h"
#include "core/services/TriggerEventsSender.h"
#include "core/signals/Signals.h"
#include "core/states/StatesManager.h"
#include "core/stats/StatsHelper.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tween/Tweens.h"

void PlayerCampView::Inject(di::Injector& in) {
    dataManager = &in.Get<DataManager>();
    statsHelper = &in.Get<StatsHelper>();
    statesManager = &in.Get<StatesManager>();
    coinsPool = &in.Get<CurrenciesPool>();
    haptics = in.TryGet<HapticManager>();
    playerOptions = in.TryGet<PlayerOptions>();
    commonOptions = in.TryGet<CommonOptions>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    model = &in.Get<IGameModel>();
    sounds = in.TryGet<BattleSounds>();
    events = in.TryGet<EventsManager>();
    healthChanged = &in.Get<OnPlayerCampHealthChangeSignal>();
    campDamaged = &in.Get<OnCampDamagedSignal>();
    startStateLoseEffect = &in.Get<StartStateLoseEffectSignal>();
}

// The lock sequence's callback captures this view, so it must not outlive it.
void PlayerCampView::OnViewDestroy() {
    damageSequence.Kill();
    payLockingSequence.Kill();
    textTweener.Kill();
    if (sounds && IsRegistered()) sounds->ReleaseById(healSoundId); // the context may be gone first
}

float PlayerCampView::HitPoints() const {
    return dataManager->GetSaveInfo().CampHP;
}

// The tolerance is the smallest positive float, so this is in effect an exact comparison. Repair
// relies on clamping to maxHitPoints itself to make it true.
bool PlayerCampView::IsFullHealth() const {
    return std::abs(maxHitPoints - HitPoints()) < kSmallestPositiveFloat;
}

// Rounds up so that a last partial coin is counted: 25 missing points at 10 points per coin give
// 2.5, shown as 3.
int PlayerCampView::FullRepairPrice() const {
    const float perCoin = remoteConfig ? remoteConfig->CoinHpReairValue() : 1.f;
    const float missing = std::max(maxHitPoints - HitPoints(), 0.f);
    // A repair value of 0 or less would price the repair at infinity: each coin counts one point then.
    return static_cast<int>(std::ceil(missing / (perCoin > 0.f ? perCoin : 1.f)));
}

void PlayerCampView::Init(ITriggerEventsListener& listener) {
    for (auto* sender : triggerEventsSenders)
        if (sender) sender->SetListener(&listener);
    UpdateStats();
    UpdateCoinsText();
    UpdateUpgradeButtonState();
    if (coinsText) defaultCoinsTextScale = coinsText->transform().localScale().x;
    if (sounds) healSoundId = sounds->CreateUniqueSoundId("BaseHeal", gameObject());
}

void PlayerCampView::ShowHealth() {
    const float hp = HitPoints();
    if (hitpointsBar) hitpointsBar->SetProgress(maxHitPoints > 0.f ? hp / maxHitPoints : 0.f);
    healthChanged->Dispatch(hp, maxHitPoints);
}

void PlayerCampView::UpdateStats() {
    if (levelText) {
        std::string text = levelTextFormat;
        const auto at = text.find("{0}");
        // The stage is stored from 0 and shown from 1. A format without the placeholder gets the
        // number added at its end.
        const std::string stage = std::to_string(statsHelper->CampStage() + 1);
        text = at == std::string::npos ? text + stage : text.replace(at, 3, stage);
        levelText->SetText(text);
    }
    const float value = statsHelper->GetCurrentCampStatValue(CampStatsType::HitPoints);
    SaveInfo& save = dataManager->GetSaveInfo();
    if (maxHitPoints < 1.f) {
        maxHitPoints = value;
        if (maxHitPoints < 1.f) {
            Debugger::LogError("PlayerCampView -> UpdateStats -> No camp hit points in the balance; 1 taken");
            maxHitPoints = 1.f;
        }
    } else {
        // A higher maximum adds the same number of points to the current health, so damage taken
        // is kept: 80 of 100 becomes 130 of 150. A value below 1 leaves the old maximum in place.
        const float grown = value - maxHitPoints;
        if (value >= 1.f) maxHitPoints = value;
        if (grown > kSmallestPositiveFloat) {
            dataManager->SaveBaseHealth(save.CampHP + grown);
            for (auto* fx : upgradeFxs)
                if (fx) fx->Play();
        }
    }
    // A camp saved at zero (or a new save) comes back whole; a save above the maximum is brought down.
    if (save.CampHP - kSmallestPositiveFloat <= 0.f || save.CampHP > maxHitPoints)
        dataManager->SaveBaseHealth(maxHitPoints);
    ShowHealth();
    UpdateUpgradeButtonState();
}

const std::string& PlayerCampView::CoinsText() const {
    // The function returns a reference, so the empty text has to outlast the call.
    static const std::string none;
    return coinsText ? coinsText->GetText() : none;
}

void PlayerCampView::UpdateCoinsText() {
    if (!coinsText) return;
    if (IsFullHealth()) {
        const int price = dataManager->GetSaveInfo().SavedCampUpgradePrice;
        coinsText->SetText(price == 0 ? "MAX" : std::to_string(price));
    } else {
        coinsText->SetText(std::to_string(FullRepairPrice()));
    }
    textTweener.Kill(true);
    // The target is built from the stored default scale, not the current one, so quick updates
    // don't make the text grow step by step. The second loop brings it back.
    textTweener = tween::Scale(coinsText->transform(), defaultCoinsTextScale * 1.1f, textScalingTime)
                      .SetLoops(2, tween::LoopType::Yoyo)
                      .SetLink(*this);
}

void PlayerCampView::UpdateUpgradeButtonState() {
    auto show = [](engine::GameObject* o, bool on) {
        if (o) o->SetActive(on);
    };
    const bool firstRegionTutorial =
        statesManager->CurrentEnemyStateNum() == 0 && remoteConfig && remoteConfig->NewTutorial();
    // In this tutorial the pay pad and both icons are hidden whatever the health is;
    // SpawnCampTowerPoints skips its points on the same condition.
    if (firstRegionTutorial) {
        if (upgradeTriggerTransform) show(&upgradeTriggerTransform->gameObject(), false);
        show(repairIcon, false);
        show(upgradeIcon, false);
        return;
    }
    if (upgradeTriggerTransform) show(&upgradeTriggerTransform->gameObject(), true);
    const bool full = IsFullHealth();
    show(upgradeIcon, full);
    show(repairIcon, !full);
}

void PlayerCampView::ApplyDamage(float damage) {
    IPlayer* hero = commonOptions ? commonOptions->Player : nullptr;
    // Hits after the fall are dropped, so the lose effect is not started again until Revive or a
    // win clears the mark.
    if (isDestroyed || (hero && hero->IsDead())) return;
    dataManager->SaveBaseHealth(HitPoints() - damage);
    ShowHealth();
    UpdateUpgradeButtonState();
    UpdateCoinsText();
    const float hp = HitPoints();
    campDamaged->Dispatch(std::max(0.f, hp / maxHitPoints));
    if (hp <= 0.f) {
        isDestroyed = true;
        if (events) events->LogCampDestroyed();
        startStateLoseEffect->Dispatch();
        return;
    }
    if (!damageAnimTransform) return;
    damageSequence.Kill();
    // A hit during the last animation would otherwise start from a partly shrunk camp.
    damageAnimTransform->SetLocalScale(glm::vec3(1.f));
    damageSequence = tween::Sequence::Create()
                         .Append(tween::Scale(*damageAnimTransform, damageScalingAmount, damageScalingTime))
                         .Append(tween::Scale(*damageAnimTransform, 1.f, damageScalingTime))
                         .SetLink(*this);
}

void PlayerCampView::Revive() {
    isDestroyed = false;
    dataManager->SaveBaseHealth(maxHitPoints);
    ShowHealth();
    UpdateUpgradeButtonState();
    UpdateCoinsText();
}

void PlayerCampView::SetHealthBarShown(bool shown) {
    if (hitpointsBar) hitpointsBar->gameObject().SetActive(shown);
}

void PlayerCampView::SetFillProgress(float fill) {
    // The delay counter can run past payDelayTime, as 0.9 over 0.6 gives 1.5, so the fill is
    // limited to 1.
    if (fillProgress) fillProgress->SetFillAmount(std::clamp(fill, 0.f, 1.f));
}

void PlayerCampView::LockPaymentForTime(float time) {
    // An earlier lock's callback would otherwise reopen payment before the new time is over.
    payLockingSequence.Kill();
    IsPayAllowed = false;
    payLockingSequence = tween::Sequence::Create()
                             .AppendInterval(time)
                             .AppendCallback([this] { IsPayAllowed = true; })
                             .SetLink(*this);
}

int PlayerCampView::PaymentAmount(int soft) const {
    const SaveInfo& save = dataManager->GetSaveInfo();
    const bool full = IsFullHealth();
    float s = 0.f;
    if (!full) {
        // The more health is missing, the larger the step. With limits of 2 and 10, a camp at 25
        // of 100 gives 0.75 and a step of 8; a wallet of 5 then cuts it to 5.
        s = 1.f - HitPoints() / maxHitPoints;
    } else {
        const int cost = statsHelper->GetCurrentCampStatUpgradeCost(CampStatsType::HitPoints);
        s = cost == 0 ? 0.f : static_cast<float>(1 - save.SavedCampUpgradePrice / cost);
    }
    const int x = playerOptions ? playerOptions->MinMaxPayCoinStep.min : 1;
    const int y = playerOptions ? playerOptions->MinMaxPayCoinStep.max : 1;
    const int step =
        static_cast<int>(static_cast<float>(x) + static_cast<float>(y - x) * std::clamp(s, 0.f, 1.f));
    int amount = std::clamp(step, 0, std::max(soft, 0));
    // An upgrade payment never exceeds the price still owed.
    if (full) amount = std::min(amount, std::max(save.SavedCampUpgradePrice, 0));
    return amount;
}

// Expects the amount to have left the wallet already. The payment is applied before the coin
// flies, so an empty pool costs only the animation. The lock time is chosen after the payment, so
// the one that completes a repair already uses the upgrade delay.
void PlayerCampView::StartCoinPayingSequence(int amount) {
    IPlayer* hero = commonOptions ? commonOptions->Player : nullptr;
    engine::GameObject* coin = TakePaidCoin(*coinsPool);
    IsPayAllowed = false;
    ProcessCoinPaid(amount);
    const float payDelay = playerOptions ? playerOptions->PayCoinDelay : 0.05f;
    LockPaymentForTime(IsFullHealth() ? payDelay : paymentTimeOut);
    if (!coin) return;
    // Coins paid at the camp ignore the game speed.
    const float speed = playerOptions ? playerOptions->PayCoinSpeed : 12.f;
    FlyPaidCoin(*coin, hero ? hero->PayPoint().position() : transform().position(), transform(),
                payTarget ? payTarget->position() : transform().position(), speed, coinsPool, haptics);
}

void PlayerCampView::ProcessCoinPaid(int amount) {
    SaveInfo& save = dataManager->GetSaveInfo();
    if (IsFullHealth()) {
        const int paid = std::clamp(amount, 0, std::max(save.SavedCampUpgradePrice, 0));
        save.SavedCampUpgradePrice -= paid;
        // The price still owed is written with the coins just spent.
        dataManager->SaveCurrentInfo();
        // At the maximum stage the price is already 0 and nothing is paid, so the upgrade event is
        // not raised again.
        if (paid > 0 && save.SavedCampUpgradePrice == 0) {
            if (sounds) sounds->PlayByType("BaseUpgrade", transform().position());
            OnCampUpgradeSignal.Invoke();
        }
    } else {
        const float perCoin = remoteConfig ? remoteConfig->CoinHpReairValue() : 1.f;
        // The clamp drops any surplus: 95 of 100 plus 5 coins at 2 points each stops at 100, not
        // 105.
        dataManager->SaveBaseHealth(
            std::clamp(HitPoints() + perCoin * static_cast<float>(amount), 0.f, maxHitPoints));
        ShowHealth();
        if (sounds) sounds->PlayById(healSoundId);
        if (HitPoints() >= maxHitPoints) {
            OnCampFullHealedSignal.Invoke();
            if (sounds) sounds->StopById(healSoundId);
        }
        UpdateUpgradeButtonState();
        if (healFx) healFx->Play();
        if (events) events->LogCampHealed(static_cast<int>(HitPoints()), statsHelper->CampStage());
    }
    UpdateCoinsText();
}
