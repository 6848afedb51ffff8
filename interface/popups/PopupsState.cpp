/*
 * Collects the popups' current state into one JSON object by searching the engine for live
 * mediators and effects, and by reading a few static counters. It keeps nothing between calls.
 * Parts that depend on a mediator or an icon are left out when it is absent, while the counters
 * are written in any case, so a reader must allow for missing keys.
 */
#include "interface/popups/PopupsState.h"

#include "core/balance/TowerInfo.h"
#include "core/model/ITowerPoint.h"
#include "core/options/CommonOptions.h"
#include "di/Context.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "interface/effects/EarnedCoinsFxView.h"
#include "interface/effects/FlyingCurrency.h"
#include "interface/popups/SmallPopupMediators.h"
#include "interface/towerbuy/TowerBuyPanel.h"
#include "interface/towerbuy/TowerBuyPopupMediator.h"
#include "publisher/toolkit/YuansHTPanel.h"
#include "sdk/links/LinkOpener.h"

nlohmann::json DescribePopups(engine::Engine& engine) {
    using nlohmann::json;
    json out = json::object();
    if (auto* popup = engine.FindObjectOfType<TowerBuyPopupMediator>()) {
        json cards = json::array();
        const auto& towers = popup->Data().Towers;
        const auto& panels = popup->PopupView().towerPanels;
        // Towers and panels are paired by index up to the shorter list: 5 towers and 3 panels give
        // 3 cards. A null tower is written with an empty id, and a panel without a lockedBody
        // counts as unlocked.
        for (std::size_t i = 0; i < towers.size() && i < panels.size(); ++i)
            cards.push_back({{"tower", towers[i] ? towers[i]->Id : ""},
                             {"locked", panels[i]->lockedBody && panels[i]->lockedBody->activeSelf()}});
        out["towerBuyPopup"] = {{"point", popup->Point() ? popup->Point()->Id() : ""},
                                {"shown", popup->PopupView().IsShown()},
                                {"cards", cards}};
    }
    if (auto* pause = engine.FindObjectOfType<PausePopupMediator>())
        out["pausePopupShown"] = pause->PopupView().IsShown();
    out["flyingCurrencyIcons"] = engine.FindObjectsOfType<FlyingCurrency>().size();
    const glm::vec3 landing = FlyingCurrency::LastLanding();
    // Only x and y of the landing point are written; z is dropped.
    out["flyingCurrencyLanded"] = {{"count", FlyingCurrency::LandedCount()},
                                   {"last", {landing.x, landing.y}}};
    // The currencyIcons key appears with the first icon that is set, so it is missing when there
    // is no context, no options or no icon.
    if (auto* context = di::Context::Current())
        if (auto* common = context->injectionBinder().TryGet<CommonOptions>())
            for (auto [name, icon] :
                 {std::pair{"soft", common->SoftCurrencyIcon}, std::pair{"hard", common->HardCurrencyIcon}})
                if (icon) out["currencyIcons"][name] = {icon->position().x, icon->position().y};
    json gains = json::object();
    // Entries are keyed by currency, so of two views with the same currency the later one found
    // replaces the earlier. Anything other than Hard is filed under "soft".
    for (auto* gain : engine.FindObjectsOfTypeAll<EarnedCoinsFxView>())
        gains[gain->currencyType == CurrencyType::Hard ? "hard" : "soft"] = {
            {"shown", gain->gameObject().activeInHierarchy()},
            {"text", gain->amountText ? gain->amountText->text : ""}};
    out["gainCounters"] = gains;
    out["pagesOpened"] = sdk::LinkOpener::Requests();
    out["floatingAdBlockers"] = QVTOOL::YuansHTPanel::HtNumber();
    return out;
}
