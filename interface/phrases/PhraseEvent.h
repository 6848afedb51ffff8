// A speech-bubble phrase as the scene data sets it: what it says, how it competes with others, how likely
// it is and how long it stays. Its own trigger test raises `InvokeSignal` to offer it.
#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/Event.h"

enum class PhraseEventType {
    EnemyKilled = 0,
    TowerUpgraded = 1,
    StateWin = 2,
    PlayerDeath = 3,
    CampDamaged = 4,
    CurrencyCollected = 5,
    AttackStarted = 6
};

struct PhraseEvent {
    std::string Id; // key of a show-once phrase in the saved data
    bool ShowOnce = false;
    int Priority = 0; // a higher value interrupts a lower one
    std::string Text;
    float ShowingChance = 1.f;
    // Seconds shown: x while another phrase waits, y otherwise.
    glm::vec2 MinMaxDuration{2.f, 4.f};
    engine::Event<PhraseEvent&> InvokeSignal;

    PhraseEvent() = default;
    PhraseEvent(const PhraseEvent& o)
        : Id(o.Id), ShowOnce(o.ShowOnce), Priority(o.Priority), Text(o.Text), ShowingChance(o.ShowingChance),
          MinMaxDuration(o.MinMaxDuration) {}
    virtual ~PhraseEvent() = default;
};
