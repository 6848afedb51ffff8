// The speech-bubble trigger families. Each family holds its own records, listens to one game signal
// while speech bubbles are on, and on each occurrence lets every record test its condition and its
// chance; a record that passes raises its InvokeSignal, which the family hands to the phrases manager.
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "core/options/CharacterPhrasesOptions.h"
#include "core/prefabs/EnemyType.h"
#include "core/types/CurrencyType.h"
#include "engine/Event.h"
#include "interface/phrases/PhraseEvent.h"

class CharacterPhrasesManager;
class RemoteConfigOptions;
class RandomService;
class StatesManager;
class DataManager;
class IEnemy;

// The steps common to all families. A concrete family supplies its Type, fills Events through
// InitCastedEvents and extends Init with its own signal; Reset undoes the connections and Init can
// then be run again.
class PhraseEvents : public IPhraseEventsFamily {
public:
    virtual std::vector<PhraseEvent*>& Events() { return events; }
    virtual PhraseEventType Type() const = 0;
    // Called from inside Init, before the records' signals are connected; an override must leave
    // Events complete.
    virtual void InitCastedEvents() = 0;
    void Init(di::Injector& binder) override;
    void Reset() override;
    // Where the records' InvokeSignals arrive. A phrase is dropped unless both Manager and Config
    // were found at Init.
    virtual void ProcessDistpach(PhraseEvent& phrase);
    void OnDestroy() override { Reset(); }

    CharacterPhrasesManager* Manager = nullptr;
    RemoteConfigOptions* Config = nullptr;
    // The device's clock in seconds (replaceable for tests).
    std::function<double()> now = [] {
        // Wall-clock time, so streak gaps keep growing while game time is paused or slowed.
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };

protected:
    // r uniform in 0..1.
    float Draw() const;
    // Non-owning pointers to the phrases that Init connects; in the typed families they point into
    // `records`.
    std::vector<PhraseEvent*> events;
    RandomService* random = nullptr;
    StatesManager* states = nullptr;
    DataManager* data = nullptr;
    // The family's single subscription to its game signal, set by the derived Init after the base
    // one.
    engine::ScopedConnection trigger;

private:
    // One connection per non-null entry of Events, released together by Reset.
    std::vector<engine::ScopedConnection> invokes;
};

// Copies the typed records into Events, in order.
template <class Record> class TypedPhraseEvents : public PhraseEvents {
public:
    // Owns the phrases. Finish filling it before Init: growth moves the elements, which leaves the
    // pointers in Events dangling, and PhraseEvent's copy constructor doesn't carry over
    // InvokeSignal's connections.
    std::vector<Record> records;
    void InitCastedEvents() override {
        // Cleared first so that a repeated Init doesn't list the records twice.
        events.clear();
        for (auto& r : records)
            events.push_back(&r);
    }
};

// Fires on the kill that brings the streak to exactly KillStreak. That kill's type must be in
// Types unless AllTypes is set; the earlier kills of the streak may be of any type.
struct EnemyKilledPhraseEvent : PhraseEvent {
    int KillStreak = 1;
    bool AllTypes = true;
    std::vector<EnemyType> Types;
};
class EnemyKilledPhraseEvents : public TypedPhraseEvents<EnemyKilledPhraseEvent> {
public:
    // Longest gap in seconds between two kills of one streak; a gap of exactly this length still
    // continues it.
    float maxKillstreakDelay = 1.5f;
    PhraseEventType Type() const override { return PhraseEventType::EnemyKilled; }
    void Init(di::Injector& binder) override;
    void ProcessEnemyKilled(EnemyType type);
    int KillStreak() const { return currentKillStreak; }

private:
    int currentKillStreak = 0;
    // Time of the latest kill, despite the name; it is compared only while the streak is above 0.
    double lastKillStartDate = 0.0;
};

struct CurrencyCollectedPhraseEvent : PhraseEvent {
    CurrencyType currencyType = CurrencyType::Soft;
    // A number of pickups in a row, not a sum of money: the amount carried by the signal is
    // ignored.
    int collectedAmount = 1;
};
class CurrencyCollectedPhraseEvents : public TypedPhraseEvents<CurrencyCollectedPhraseEvent> {
public:
    float maxCollectingStreakDelay = 1.5f;
    PhraseEventType Type() const override { return PhraseEventType::CurrencyCollected; }
    void InitCastedEvents() override;
    void Init(di::Injector& binder) override;
    void ProcessCurrencyAdded(CurrencyType type);
    // Gives 0 for a currency that has no streak.
    int Streak(CurrencyType type) const;

private:
    std::map<CurrencyType, int> collectingStreaks;
    double lastKillStartDate = 0.0; // the last pickup of any currency
};

struct AttackStartedPhraseEvent : PhraseEvent {
    int enemyStateNum = 0;
};
class AttackStartedPhraseEvents : public TypedPhraseEvents<AttackStartedPhraseEvent> {
public:
    PhraseEventType Type() const override { return PhraseEventType::AttackStarted; }
    void Init(di::Injector& binder) override;
    void ProcessAttackStarted();
};

struct CampDamagedPhraseEvent : PhraseEvent {
    // Health fractions from x to y, both included; the default covers the whole range.
    glm::vec2 hitpointsInterval{0.f, 1.f};
    // When false, stateNumber is ignored and the phrase suits any region.
    bool useStateNumber = false;
    int stateNumber = 0;
};
class CampDamagedPhraseEvents : public TypedPhraseEvents<CampDamagedPhraseEvent> {
public:
    PhraseEventType Type() const override { return PhraseEventType::CampDamaged; }
    void Init(di::Injector& binder) override;
    // `healthFraction`: the camp's health left as a fraction of its maximum.
    void ProcessCampDamaged(float healthFraction);
};

// The two flags are alternatives: region 2 and level 3 both enabled means a death in region 2 or
// at upgrading stage 3.
struct PlayerDeathEvent : PhraseEvent {
    bool useStateNumber = false;
    int stateNumber = 0;
    bool usePlayerLevel = false;
    int playerLevel = 0;
};
class PlayerDeathPhraseEvents : public TypedPhraseEvents<PlayerDeathEvent> {
public:
    PhraseEventType Type() const override { return PhraseEventType::PlayerDeath; }
    void Init(di::Injector& binder) override;
    void ProcessPlayerDeath();
};

struct StateWinPhraseEvent : PhraseEvent {
    int stateNumber = 0;
};
class StateWinPhraseEvents : public TypedPhraseEvents<StateWinPhraseEvent> {
public:
    PhraseEventType Type() const override { return PhraseEventType::StateWin; }
    void Init(di::Injector& binder) override;
    void ProcessStateWin();
};

struct TowerUpgradeEvent : PhraseEvent {
    // Compared whole with the upgraded tower's id; an empty id is no wildcard.
    std::string towerId;
};
class TowerUpgradePhraseEvents : public TypedPhraseEvents<TowerUpgradeEvent> {
public:
    PhraseEventType Type() const override { return PhraseEventType::TowerUpgraded; }
    void Init(di::Injector& binder) override;
    void ProcessTowerUpgraded(const std::string& towerId);
};
