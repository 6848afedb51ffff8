/*
 * Keeps the experience counter, the level bar and the wave bar in step with play. The mediators
 * listen for signals, read the save, the stats or the current region, and pass plain numbers to
 * their views, which write texts, sliders and tweens. The experience texts go through
 * ShownNumbers, so an unchanged number is not formatted again. The wave bar depends on order: the
 * attack's start builds the points and sets the stage index that wave starts, deaths and wave ends
 * then read or advance.
 */
#include "interface/hud/HudReadouts.h"

#include <algorithm>

#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "core/stats/StatsHelper.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "tween/Tweens.h"
#include "tween/UiTweens.h"

// Compares the text's present content as well as the numbers and format, so a text changed from
// elsewhere is written again. A null text never holds.
bool ShownNumbers::Holds(const engine::ui::Text* text, std::string_view textFormat, std::int64_t a,
                         std::int64_t b) const {
    return text && wrote && a == first && b == second && textFormat == format && text->GetText() == written;
}

// Call it after SetText, with a non-null text: the content is read back from the text itself.
void ShownNumbers::Wrote(const engine::ui::Text* text, std::string_view textFormat, std::int64_t a,
                         std::int64_t b) {
    wrote = true;
    first = a;
    second = b;
    format = textFormat;
    written = text->GetText();
}

// Experience counter

void XpTextView::SetXp(int xp) {
    // The counter has a single number, so the second is 0 here and in Wrote; the two calls must
    // match.
    if (!xpText || shown.Holds(xpText, textFormat, xp, 0)) return;
    xpText->SetText(engine::ui::FormatText(textFormat, {std::int64_t{xp}}));
    shown.Wrote(xpText, textFormat, xp, 0);
}

// A kill is announced before its experience is added, so the counter also follows the experience's own
// update; on the death alone it would always show the count before the last kill.
void XpTextMediator::OnRegister() {
    // One kill can bring both signals; the view skips the second write if the number has not
    // changed.
    Listen<EnemyDeadSignal>([this](IEnemy&) { Write(); });
    Listen<PlayerXpUpdatedSignal>([this] { Write(); });
    Write();
}

void XpTextMediator::Write() {
    View().SetXp(static_cast<int>(injector->Get<DataManager>().GetSaveInfo().PlayerXp));
}

// Experience bar

void PlayerXpBarView::SetValues(int level, int current, int target) {
    // The level is written without a format, so an empty one stands in for it in both calls.
    if (levelNumberText && !shownLevel.Holds(levelNumberText, {}, level, 0)) {
        levelNumberText->SetText(std::to_string(level));
        shownLevel.Wrote(levelNumberText, {}, level, 0);
    }
    // Divides by target, so callers must not pass 0; UpdateBarValues returns before that.
    if (progressBar)
        progressBar->SetValue(std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.f, 1.f));
    // The text gets the unclamped numbers, so it can read past the target while the bar stays
    // full.
    if (levelProgressText &&
        !shownProgress.Holds(levelProgressText, levelProgressTextFormat, current, target)) {
        levelProgressText->SetText(
            engine::ui::FormatText(levelProgressTextFormat, {std::int64_t{current}, std::int64_t{target}}));
        shownProgress.Wrote(levelProgressText, levelProgressTextFormat, current, target);
    }
}

void PlayerXpBarMediator::OnRegister() {
    Listen<PlayerXpUpdatedSignal>([this] { UpdateBarValues(); });
    FollowUi(View().gameObject());
    UpdateBarValues();
}

void PlayerXpBarMediator::UpdateBarValues() {
    auto& stats = injector->Get<StatsHelper>();
    // The level is worked out once (a walk over the level table), not again for each threshold.
    const int reached = stats.GetCurrentPlayerXpLevel();
    const int level = reached + 1;
    // Progress is counted from the previous threshold. With thresholds 100 and 250 and 160
    // experience, current is 60, target 150 and the bar stands at 0.4.
    const float previous = stats.GetLevelTartgetXpValue(reached - 1);
    const float next = stats.GetLevelTartgetXpValue(reached);
    const int current = static_cast<int>(injector->Get<DataManager>().GetSaveInfo().PlayerXp - previous);
    const int target = static_cast<int>(next - previous);
    // A level whose threshold equals the previous one has nothing to show.
    if (target <= 0) return;
    View().SetValues(level, current, target);
}

// Wave bar

void WavesProgressBarView::OnViewDestroy() {
    scaleTween.Kill();
    pointTween.Kill();
}

void WavesProgressBarView::WriteWaveText() {
    if (waveNumberText)
        waveNumberText->SetText(engine::ui::FormatText(waveTextFormat, {std::int64_t{waveTextNumber}}));
}

// Null for an index outside the list, such as the -1 of a first wave, so callers test the pointer
// instead of the range.
engine::ui::Slider* WavesProgressBarView::PointSlider(int index) const {
    if (index < 0 || index >= static_cast<int>(stagePoints.size())) return nullptr;
    return stagePoints[static_cast<std::size_t>(index)].StageSlider;
}

// k points split the bar into k + 1 equal segments, one per wave.
void WavesProgressBarView::CreateBarrackPoints(int count) {
    // The tween writes to one of the sliders destroyed below, so it has to end first.
    pointTween.Kill();
    for (auto& point : stagePoints)
        if (point.StageSlider) {
            point.StageSlider->gameObject().SetActive(false);
            engine::Destroy(&point.StageSlider->gameObject());
        }
    stagePoints.clear();
    if (!pointsContainer || !stagePointTemplate) return;
    const float width = pointsContainer->rect().size.x;
    for (int i = 0; i < count; ++i) {
        auto* slider = stagePointTemplate(pointsContainer->gameObject());
        if (!slider) continue;
        if (auto* rect = slider->gameObject().GetComponent<engine::ui::RectTransform>()) {
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            // Positions run from the container's centre. With width 300 and two points, x is -50
            // and 50, and the stored values are 1/3 and 2/3.
            rect->SetAnchoredPosition(
                {-width / 2.f + static_cast<float>(i + 1) * width / static_cast<float>(count + 1), 0.f});
        }
        slider->SetValue(0.f);
        stagePoints.push_back({static_cast<float>(i + 1) / static_cast<float>(count + 1), slider});
    }
}

void WavesProgressBarView::StartAttack(const std::vector<engine::GameObject*>& waveObjects, bool restore) {
    const int n = static_cast<int>(waveObjects.size());
    if (stateNameText) stateNameText->SetText("");
    CreateBarrackPoints(n > 1 ? n - 1 : 0);
    if (progressBar) progressBar->SetValue(0.f);
    if (flagSlider) flagSlider->SetValue(0.f);
    // A shrink left from the previous attack would otherwise go on pulling the scale to 0.
    scaleTween.Kill();
    scaleTween = tween::Scale(transform(), scalingValue, scalingTime).SetLink(gameObject());
    // The index names the point where the current wave begins: -1 is the bar's left end. A lone
    // wave starts at 0, so its end does not count as a first wave's end in WaveFinished.
    currentStageNum = n != 1 ? -1 : 0;
    waveTextNumber = 1;
    WriteWaveText();
    if (!restore || n < 2) return;
    // Inactive wave objects count as done. With four waves and two done, the index ends at 1, the
    // text number at 3 and the bar at 0.5.
    for (auto* wave : waveObjects) {
        if (!wave || wave->activeSelf()) continue;
        ++currentStageNum;
        ++waveTextNumber;
        WriteWaveText();
        if (auto* slider = PointSlider(currentStageNum)) slider->SetValue(1.f);
    }
    SetWaveProgress(0.f);
}

// Fills the point the wave starts from over the delay; the first wave has none, so nothing moves.
void WavesProgressBarView::WaveStarted(float delay) {
    auto* slider = PointSlider(currentStageNum);
    if (delay <= 0.f || !slider) return;
    pointTween.Kill();
    pointTween = tween::Value(*slider, 1.f, delay).SetLink(gameObject());
}

void WavesProgressBarView::SetWaveProgress(float progress) {
    auto pointValue = [this](int index, float otherwise) {
        const bool exists = index >= 0 && index < static_cast<int>(stagePoints.size());
        return exists ? stagePoints[static_cast<std::size_t>(index)].SliderPointValue : otherwise;
    };
    // Progress covers only the current wave's segment. With three waves, index 0 and progress 0.5,
    // the bar goes from 1/3 towards 2/3 and stands at 0.5.
    const float a = pointValue(currentStageNum, 0.f);
    const float b = pointValue(currentStageNum + 1, 1.f);
    if (progressBar) progressBar->SetValue(a + std::clamp(progress, 0.f, 1.f) * (b - a));
}

bool WavesProgressBarView::WaveFinished() {
    ++currentStageNum;
    ++waveTextNumber;
    WriteWaveText();
    // True only on the step from -1 to 0, so a restored attack with waves done does not report it
    // again.
    return currentStageNum == 0;
}

void WavesProgressBarView::AttackFinished() {
    scaleTween.Kill();
    auto sequence = tween::Sequence::Create();
    if (flagSlider) sequence.Append(tween::Value(*flagSlider, 1.f, flagFillingTime));
    sequence.Append(tween::Scale(transform(), 0.f, scalingTime));
    sequence.SetLink(gameObject());
    // Held as the scale tween, so the next attack or the view's destruction stops the flag's
    // filling and the shrink together.
    scaleTween = sequence;
}

void WavesProgressBarMediator::OnRegister() {
    Listen<StartAttackSignal>([this] { OnAttackStarted(); });
    Listen<WaveStartedSignal>([this](float delay, int count) {
        currentWaveDeadEnemies = 0;
        currentWaveEnemiesCount = count;
        View().WaveStarted(delay);
    });
    Listen<EnemyDeadSignal>([this](IEnemy&) {
        ++currentWaveDeadEnemies;
        // A wave announced with no enemies counts as full, which also avoids dividing by zero.
        View().SetWaveProgress(currentWaveEnemiesCount > 0 ? static_cast<float>(currentWaveDeadEnemies) /
                                                                 static_cast<float>(currentWaveEnemiesCount)
                                                           : 1.f);
    });
    Listen<WaveFinishedSignal>([this] {
        if (View().WaveFinished())
            Signal<TryShowOfferPopupSignal>().Dispatch(ShowingOrderPopupCase::OnFirstWaveEnd);
    });
    Listen<AttackFinishedSignal>([this] { View().AttackFinished(); });
    FollowUi(View().gameObject());
}

void WavesProgressBarMediator::OnAttackStarted() {
    IEnemyState* region = injector->Get<StatesManager>().CurrentEnemyState();
    if (!region) return;
    // Without saved waves the restore is off, so inactive wave objects are not taken for finished
    // ones.
    View().StartAttack(region->WaveObjects(), HasSavedWaves(*region));
}

// Looked up by the region's id: the saved list holds only regions with waves done, so its positions are
// not the regions' orders.
bool WavesProgressBarMediator::HasSavedWaves(const IEnemyState& region) const {
    const auto& saved = injector->Get<DataManager>().GetSaveInfo().SavedStates;
    return std::any_of(saved.begin(), saved.end(),
                       [&](const SavedStateInfo& s) { return s.Id == region.Id() && s.DoneWavesCount > 0; });
}
