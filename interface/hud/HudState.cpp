/*
 * Gathers the HUD's current state into one JSON object by searching the engine for live views and
 * copying what they display, not the game model behind them. Without a canvas view the result is
 * null; otherwise counters, buttons and markers are always present, though possibly empty, while
 * the other sections appear only if their view is found. A view lacking a text, slider or icon
 * yields an empty string or zero.
 */
#include "interface/hud/HudState.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "interface/hud/CurrencyAmountText.h"
#include "interface/hud/HudButtons.h"
#include "interface/hud/HudReadouts.h"
#include "interface/hud/OffscreenIndicators.h"
#include "interface/hud/RewardedCoinsButton.h"
#include "interface/hud/UICanvas.h"

namespace {
// Every type other than Soft and Hard comes out as "tickets", so a currency added later would
// share that key until it gets a branch here.
const char* CurrencyName(CurrencyType type) {
    return type == CurrencyType::Soft ? "soft" : type == CurrencyType::Hard ? "hard" : "tickets";
}
} // namespace

nlohmann::json DescribeHud(engine::Engine& engine) {
    using nlohmann::json;
    json out = json::object();
    // Counters hidden (the ticket counter while tickets are off) are not listed.
    auto screens = engine.FindObjectsOfType<UICanvasView>();
    if (screens.empty()) return nullptr;
    out["screen"] = screens.front()->IsPlayScreenShown() ? "play" : "menu";
    json counters = json::object();
    // Entries are keyed by currency, so of two counters for the same one the later found
    // overwrites the earlier.
    for (auto* counter : engine.FindObjectsOfType<CurrencyAmountTextView>())
        counters[CurrencyName(counter->Type())] = counter->currencyText ? counter->currencyText->text : "";
    out["counters"] = counters;
    json buttons = json::array();
    for (auto* button : engine.FindObjectsOfType<BaseButtonView>())
        buttons.push_back(button->gameObject().name());
    out["buttonsShown"] = buttons;
    // The key is assigned, not appended: with several such views the last one found wins, as in
    // the loops below for the experience and wave read-outs.
    for (auto* speed : engine.FindObjectsOfType<TimeSpeedButtonView>())
        out["speed"] = {{"text", speed->increasingValueText ? speed->increasingValueText->text : ""},
                        {"icon", speed->inreaseIcon ? speed->inreaseIcon->sprite : ""}};
    for (auto* xp : engine.FindObjectsOfType<XpTextView>())
        out["xpText"] = xp->xpText ? xp->xpText->text : "";
    for (auto* bar : engine.FindObjectsOfType<PlayerXpBarView>())
        out["xpBar"] = {{"level", bar->levelNumberText ? bar->levelNumberText->text : ""},
                        {"progress", bar->progressBar ? bar->progressBar->value() : 0.f}};
    for (auto* waves : engine.FindObjectsOfType<WavesProgressBarView>()) {
        // Starting from an explicit array makes a bar without stage points give [] and not null.
        json points = json::array();
        for (const auto& p : waves->stagePoints)
            points.push_back(
                {{"at", p.SliderPointValue}, {"filled", p.StageSlider ? p.StageSlider->value() : 0.f}});
        out["waveBar"] = {{"scale", waves->transform().localScale().x},
                          {"stage", waves->currentStageNum},
                          {"waveText", waves->waveNumberText ? waves->waveNumberText->text : ""},
                          {"progress", waves->progressBar ? waves->progressBar->value() : 0.f},
                          {"flag", waves->flagSlider ? waves->flagSlider->value() : 0.f},
                          {"points", points}};
    }
    json markers = json::object();
    for (auto* marker : engine.FindObjectsOfType<BaseOffscreenIndicatorView>()) {
        // Hide() clears showing before its shrinking tween runs, so a marker still shrinking on
        // screen already reads as not showing.
        json m = {{"showing", marker->showing}, {"hasTarget", marker->targetTrans != nullptr}};
        if (marker->indicator && marker->showing) {
            const glm::vec3 p = marker->indicator->transform().position();
            // Two numbers in braces become a JSON array, [x, y], in screen pixels. The marker's
            // Update() clamps them to the margins: on a screen 1000 wide with the default 0.065, a
            // target at x = -200 gives 65.
            m["at"] = {p.x, p.y};
        }
        markers[marker->gameObject().name()] = m;
    }
    out["markers"] = markers;
    // The All variant also finds inactive objects, so a hidden button is still listed, with shown
    // false.
    for (auto* coins : engine.FindObjectsOfTypeAll<RewardedCoinsButtonView>()) {
        // The mediator is looked up on the view's own object and may be absent; the flags then
        // read false and the count 0.
        auto* mediator = coins->gameObject().GetComponent<RewardedCoinsButtonMediator>();
        out["rewardedCoins"] = {{"shown", coins->gameObject().activeSelf()},
                                {"amountText", coins->amountText ? coins->amountText->text : ""},
                                {"alwaysShowing", mediator && mediator->IsButtonAlwaysShowing()},
                                {"appearancesPassed", mediator ? mediator->CurrShowIdx() : 0},
                                {"requestPending", mediator && mediator->IsRequestPending()}};
    }
    return out;
}
