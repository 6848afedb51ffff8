// A currency counter of the HUD: the balance of one currency with the currency's inline icon.
#pragma once
#include "core/context/BaseView.h"
#include "core/types/CurrencyType.h"
#include "interface/hud/HudMediator.h"

namespace engine::ui {
class Text;
}

class CurrencyAmountTextView : public BaseView {
public:
    bool IsMainCounter = true;
    engine::ui::Text* currencyText = nullptr;
    CurrencyType type = CurrencyType::Soft;
    CurrencyType Type() const { return type; }

    void SetAmount(int amount);
};

class CurrencyAmountTextMediator : public HudMediator<CurrencyAmountTextView> {
public:
    void OnRegister() override;

private:
    void WriteBalance();
    void SetShown(bool shown);
    bool TicketsEnabled() const;
};
