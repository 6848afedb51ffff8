// Experience for the hero (every kill, a debug cheat): adds it to the saved total and, when the total
// crosses into a new experience level, celebrates once and offers the weapon that unlocks at the next
// level.
#pragma once
#include "core/signals/Signals.h"
#include "di/Command.h"

class DataManager;
class PrefabsManager;
class CommonOptions;
class EventsManager;
class PlayerOptions;
class ViewsManager;
class StatsHelper;
class SoundsManager;

class AddPlayerXpCommand : public di::Command<AddPlayerXpSignal> {
public:
    void Inject(di::Injector& in) override;
    void Execute(float amount) override;

private:
    void PlayLevelUpFx();
    void CheckNewWeapon(int level);

    DataManager* data = nullptr;
    PrefabsManager* prefabs = nullptr;
    CommonOptions* common = nullptr;
    EventsManager* events = nullptr;
    PlayerOptions* playerOptions = nullptr;
    ViewsManager* views = nullptr;
    StatsHelper* stats = nullptr;
    SoundsManager* sounds = nullptr;
    PlayerXpUpdatedSignal* playerXpUpdated = nullptr;
};
