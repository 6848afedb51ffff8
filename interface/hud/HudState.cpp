#include "interface/hud/HudState.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "interface/hud/CurrencyAmountText.h"
#include "interface/hud/UICanvas.h"

namespace {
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
    for (auto* counter : engine.FindObjectsOfType<CurrencyAmountTextView>())
        counters[CurrencyName(counter->Type())] = counter->currencyText ? counter->currencyText->text : "";
    out["counters"] = counters;
    return out;
}
