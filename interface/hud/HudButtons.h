// The play screen's buttons and the settings toggles: pause, shop, player upgrade, game speed, and the
// sound, music and vibration switches. Each view only raises its click; its mediator decides what the
// click does and when the button shows.
#pragma once
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "interface/hud/BaseButtonView.h"
#include "interface/hud/HudMediator.h"

namespace engine::ui {
class Text;
}

class PauseButtonView : public BaseButtonView {
public:
    void Show();
    void Hide();
    void ToggleDebug();
};

class PauseButtonMediator : public HudMediator<PauseButtonView> {
public:
    void OnRegister() override;
};

class ShopButtonView : public BaseButtonView {
public:
    engine::GameObject* exclamationMark = nullptr;
    std::vector<std::string> freeOrRewardButttonsId;

    void Init() override;
    void CheckAndSetExclamationMark();
};

class ShopButtonMediator : public HudMediator<ShopButtonView> {
public:
    void OnRegister() override;

private:
    void UpdateButtonState();
};

class UpgradePlayerButtonView : public BaseButtonView {
public:
    engine::GameObject* upgradeUnlockedIcon = nullptr;
    void SetUnlockedButtonState(bool unlocked);
};

class UpgradePlayerButtonMediator : public HudMediator<UpgradePlayerButtonView> {
public:
    void OnRegister() override;
    // Something can be bought: the next stage (experience past it and the coins), or a weapon level.
    bool IsUpgradeAvailable() const;

private:
    bool IsAnyWeaponUpgradeAvailable() const;
    void UpdateButtonState();
};

class TimeSpeedButtonView : public BaseButtonView {
public:
    engine::ui::Text* increasingValueText = nullptr;
    engine::ui::Image* inreaseIcon = nullptr;
    std::string increasingSprite = "SpeedUp";
    std::string defaultSprite = "Speed";

    void SetTimeState(bool isIncreased, float increasingValue);
};

class TimeSpeedButtonMediator : public HudMediator<TimeSpeedButtonView> {
public:
    void OnRegister() override;
    void OnRemove() override;
    void OnClick();

private:
    void UpdateButtonState();
    void StartSpeedLog(bool reset);
    engine::Routine SpeedLog(bool reset);

    // The report not yet sent, and whether it is the start-up one (a period of 0).
    engine::RoutineHandle speedLog;
    bool speedLogResets = false;
};

// The sound, music and vibration switches: one image for on, one for off.
class SettingToggleView : public BaseButtonView {
public:
    engine::GameObject* onImage = nullptr;
    engine::GameObject* offImage = nullptr;
    void SetOn(bool on);
};
class SoundsButtonView : public SettingToggleView {};
class MusicButtonView : public SettingToggleView {};
class VibrationsButtonView : public SettingToggleView {};

// Flips one saved setting per click.
template <class V> class SettingToggleMediator : public HudMediator<V> {
public:
    void OnRegister() override;

protected:
    virtual bool Saved() const = 0;
    virtual void Save(bool on) = 0;
};

class SoundsButtonMediator : public SettingToggleMediator<SoundsButtonView> {
    bool Saved() const override;
    void Save(bool on) override;
};
class MusicButtonMediator : public SettingToggleMediator<MusicButtonView> {
    bool Saved() const override;
    void Save(bool on) override;
};
class VibrationsButtonMediator : public SettingToggleMediator<VibrationsButtonView> {
    bool Saved() const override;
    void Save(bool on) override;
};
