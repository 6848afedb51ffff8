// The HUD's read-outs beside the currency counters: the experience counter, the experience bar with the
// player's level, and the wave bar with one stage point per wave boundary and the flag slider that fills
// when the region is taken.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/context/BaseView.h"
#include "interface/hud/HudMediator.h"
#include "tween/Tween.h"

namespace engine::ui {
class Slider;
class Text;
class RectTransform;
} // namespace engine::ui
class IEnemyState;

// What a read-out last wrote, from which numbers and format: writing the same numbers through the same
// format into a text that already reads so (whichever text it is) would change nothing, and is skipped
// (the experience read-outs are written at every kill, mostly with numbers they already show).
class ShownNumbers {
public:
    bool Holds(const engine::ui::Text* text, std::string_view format, std::int64_t a, std::int64_t b) const;
    void Wrote(const engine::ui::Text* text, std::string_view format, std::int64_t a, std::int64_t b);

private:
    bool wrote = false;
    std::int64_t first = 0, second = 0;
    std::string format, written;
};

class XpTextView : public BaseView {
public:
    engine::ui::Text* xpText = nullptr;
    std::string textFormat = "{0}";
    void SetXp(int xp);

private:
    ShownNumbers shown;
};

class XpTextMediator : public HudMediator<XpTextView> {
public:
    void OnRegister() override;

private:
    void Write();
};

class PlayerXpBarView : public BaseView {
public:
    engine::ui::Slider* progressBar = nullptr;
    engine::ui::Text* levelNumberText = nullptr;
    engine::ui::Text* levelProgressText = nullptr;
    std::string levelProgressTextFormat = "{0}/{1}";
    void SetValues(int level, int current, int target);

private:
    ShownNumbers shownLevel, shownProgress;
};

class PlayerXpBarMediator : public HudMediator<PlayerXpBarView> {
public:
    void OnRegister() override;

private:
    void UpdateBarValues();
};

struct StagePointInfo {
    float SliderPointValue = 0.f;
    engine::ui::Slider* StageSlider = nullptr;
};

class WavesProgressBarView : public BaseView {
public:
    engine::ui::Slider* progressBar = nullptr;
    // The stage point's template: builds one point (a slider) under the given parent.
    std::function<engine::ui::Slider*(engine::GameObject& parent)> stagePointTemplate;
    engine::ui::RectTransform* pointsContainer = nullptr;
    engine::ui::Text* stateNameText = nullptr;
    engine::ui::Text* waveNumberText = nullptr;
    engine::ui::Slider* flagSlider = nullptr;
    float scalingTime = 0.3f;
    float scalingValue = 1.f;
    float flagFillingTime = 0.5f;
    std::string waveTextFormat = "Wave {0}";

    int currentStageNum = -1;
    int waveTextNumber = 1;
    std::vector<StagePointInfo> stagePoints;

    void OnViewDestroy() override;

    // A fresh attack on a region with these wave objects; with `restore`, its inactive ones are done.
    void StartAttack(const std::vector<engine::GameObject*>& waveObjects, bool restore);
    void WaveStarted(float delay);
    void SetWaveProgress(float progress);
    // True when it was the first wave of a region with several wave objects.
    bool WaveFinished();
    void AttackFinished();
    void WriteWaveText();

private:
    void CreateBarrackPoints(int count);
    engine::ui::Slider* PointSlider(int index) const;
    tween::Tween scaleTween;
    tween::Tween pointTween;
};

class WavesProgressBarMediator : public HudMediator<WavesProgressBarView> {
public:
    void OnRegister() override;

    int currentWaveDeadEnemies = 0;
    int currentWaveEnemiesCount = 0;

private:
    void OnAttackStarted();
    // The saved record of that region (by its id) holds waves done.
    bool HasSavedWaves(const IEnemyState& region) const;
};
