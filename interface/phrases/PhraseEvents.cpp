/*
 * Turns game signals into offers of speech-bubble phrases. Init rebuilds a family's event list,
 * connects every record's InvokeSignal to ProcessDistpach, and the derived Init then subscribes to
 * the family's own signal. When that signal fires, the family tests its records in order, and
 * those that match and win their draw go through InvokeSignal to the manager's DispatchEvent.
 * Kills and pickups also keep a streak that a long enough gap restarts.
 */
#include "interface/phrases/PhraseEvents.h"

#include <algorithm>

#include "core/model/IEnemy.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/services/RandomService.h"
#include "core/signals/Signals.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "interface/phrases/CharacterPhrasesManager.h"

// Starts with Reset, so a second Init replaces the connections instead of doubling them. Derived
// versions must call this first and set `trigger` afterwards, or the Reset here would cut their
// new subscription.
void PhraseEvents::Init(di::Injector& binder) {
    Reset();
    // Must run before the loop below, which connects whatever this virtual call has put into
    // Events.
    InitCastedEvents();
    Manager = binder.TryGet<CharacterPhrasesManager>();
    Config = binder.TryGet<RemoteConfigOptions>();
    random = binder.TryGet<RandomService>();
    states = binder.TryGet<StatesManager>();
    data = binder.TryGet<DataManager>();
    for (PhraseEvent* phrase : Events())
        if (phrase)
            invokes.emplace_back(
                phrase->InvokeSignal.Connect([this](PhraseEvent& p) { ProcessDistpach(p); }));
}

// Drops both ends of the chain: the game signal coming in and the records' signals going out.
// Their handlers capture `this`, so OnDestroy comes here too. Streak counters are left alone.
void PhraseEvents::Reset() {
    trigger.Disconnect();
    invokes.clear();
}

void PhraseEvents::ProcessDistpach(PhraseEvent& phrase) {
    if (Manager && Config) Manager->DispatchEvent(phrase);
}

float PhraseEvents::Draw() const {
    // Falls back to the shared generator when the injector had no RandomService.
    return (random ? *random : RandomService::Shared()).Value();
}

namespace {
int RegionNumber(const StatesManager* states) {
    return states ? states->CurrentEnemyStateNum() : 0;
}
} // namespace

// ---- kills ----

void EnemyKilledPhraseEvents::Init(di::Injector& binder) {
    PhraseEvents::Init(binder);
    if (auto* dead = binder.TryGet<EnemyDeadSignal>())
        trigger = dead->AddListener([this](IEnemy& enemy) { ProcessEnemyKilled(enemy.Type()); });
}

// Counts the kill first, then tests the records against the new streak. With the default delay of
// 1.5, kills at seconds 10, 11 and 12 give 1, 2 and 3; the next at 14 comes 2 seconds later, so
// the streak drops to 0 and counts up to 1.
void EnemyKilledPhraseEvents::ProcessEnemyKilled(EnemyType type) {
    const double t = now();
    if (currentKillStreak > 0 && t - lastKillStartDate > maxKillstreakDelay) currentKillStreak = 0;
    ++currentKillStreak;
    // Moves with each kill, so the delay limits the gap between neighbours and not the length of
    // the whole streak.
    lastKillStartDate = t;
    for (auto& r : records) {
        const bool typeMatches =
            r.AllTypes || std::find(r.Types.begin(), r.Types.end(), type) != r.Types.end();
        // The streak must be equal, not merely reached: a record for 3 is silent on the fourth
        // kill. The draw comes last, so records that don't match use up no random number.
        if (typeMatches && currentKillStreak == r.KillStreak && Draw() <= r.ShowingChance) r.InvokeSignal(r);
    }
}

// ---- pickups ----

void CurrencyCollectedPhraseEvents::InitCastedEvents() {
    TypedPhraseEvents::InitCastedEvents();
    // These two entries also decide which currencies are counted, since ProcessCurrencyAdded
    // ignores a type that has no entry.
    collectingStreaks[CurrencyType::Soft] = 0;
    collectingStreaks[CurrencyType::Hard] = 0;
}

void CurrencyCollectedPhraseEvents::Init(di::Injector& binder) {
    PhraseEvents::Init(binder);
    if (auto* added = binder.TryGet<OnCurrencyAddedSignal>())
        trigger = added->AddListener([this](CurrencyType type, int) { ProcessCurrencyAdded(type); });
}

int CurrencyCollectedPhraseEvents::Streak(CurrencyType type) const {
    auto it = collectingStreaks.find(type);
    return it == collectingStreaks.end() ? 0 : it->second;
}

void CurrencyCollectedPhraseEvents::ProcessCurrencyAdded(CurrencyType type) {
    // Only coin piles pay out pickups: soft and hard currency. Other currencies have no streak.
    auto it = collectingStreaks.find(type);
    if (it == collectingStreaks.end()) return;
    const double t = now();
    // The time is shared by both currencies while the counts are separate. Soft at 0, hard at 1
    // and soft at 2 seconds makes a soft streak of 2, because the gap is measured from the hard
    // pickup.
    if (it->second > 0 && t - lastKillStartDate > maxCollectingStreakDelay) it->second = 0;
    ++it->second;
    lastKillStartDate = t;
    for (auto& r : records)
        if (r.currencyType == type && it->second == r.collectedAmount && Draw() <= r.ShowingChance)
            r.InvokeSignal(r);
}

// ---- the region's events ----

void AttackStartedPhraseEvents::Init(di::Injector& binder) {
    PhraseEvents::Init(binder);
    if (auto* start = binder.TryGet<StartAttackSignal>())
        trigger = start->AddListener([this] { ProcessAttackStarted(); });
}

void AttackStartedPhraseEvents::ProcessAttackStarted() {
    const int region = RegionNumber(states);
    // The strict comparison means a chance of 0 never passes. Without a StatesManager the region
    // counts as 0, so records for region 0 can still match.
    for (auto& r : records)
        if (r.enemyStateNum == region && Draw() < r.ShowingChance) r.InvokeSignal(r);
}

void CampDamagedPhraseEvents::Init(di::Injector& binder) {
    PhraseEvents::Init(binder);
    if (auto* damaged = binder.TryGet<OnCampDamagedSignal>())
        trigger = damaged->AddListener([this](float fraction) { ProcessCampDamaged(fraction); });
}

void CampDamagedPhraseEvents::ProcessCampDamaged(float healthFraction) {
    const int region = RegionNumber(states);
    for (auto& r : records) {
        // Both ends are inclusive: at 0.5, records for 0..0.5 and 0.5..1 both get their draw.
        const bool inInterval =
            r.hitpointsInterval.x <= healthFraction && healthFraction <= r.hitpointsInterval.y;
        if (inInterval && (!r.useStateNumber || r.stateNumber == region) && Draw() < r.ShowingChance)
            r.InvokeSignal(r);
    }
}

void PlayerDeathPhraseEvents::Init(di::Injector& binder) {
    PhraseEvents::Init(binder);
    if (auto* dead = binder.TryGet<OnPlayerDeadSignal>())
        trigger = dead->AddListener([this] { ProcessPlayerDeath(); });
}

void PlayerDeathPhraseEvents::ProcessPlayerDeath() {
    const int region = RegionNumber(states);
    const int stage = data ? data->GetSaveInfo().PlayerUpgradingStage : 0;
    for (auto& r : records) {
        const bool matches =
            (r.useStateNumber && r.stateNumber == region) || (r.usePlayerLevel && r.playerLevel == stage);
        if (matches && Draw() < r.ShowingChance) r.InvokeSignal(r);
    }
}

void StateWinPhraseEvents::Init(di::Injector& binder) {
    PhraseEvents::Init(binder);
    if (auto* win = binder.TryGet<ProcessStateWinSignal>())
        trigger = win->AddListener([this] { ProcessStateWin(); });
}

void StateWinPhraseEvents::ProcessStateWin() {
    // Unlike the attack, camp and death handlers, this one gives up without a StatesManager and
    // doesn't assume region 0.
    if (!states) return;
    const int region = states->CurrentEnemyStateNum();
    for (auto& r : records)
        if (r.stateNumber == region && Draw() < r.ShowingChance) r.InvokeSignal(r);
}

void TowerUpgradePhraseEvents::Init(di::Injector& binder) {
    PhraseEvents::Init(binder);
    if (auto* upgraded = binder.TryGet<TowerUpgradedSignal>())
        trigger = upgraded->AddListener(
            [this](const std::string&, const std::string& towerId) { ProcessTowerUpgraded(towerId); });
}

void TowerUpgradePhraseEvents::ProcessTowerUpgraded(const std::string& towerId) {
    for (auto& r : records)
        if (r.towerId == towerId && Draw() < r.ShowingChance) r.InvokeSignal(r);
}
