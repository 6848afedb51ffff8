/*
 * Shows a currency's balance and keeps it current. The mediator rereads the balance from
 * CurrencyManager when its own currency changes, and shows or hides the counter's object on the UI
 * signals.
 */
#include "interface/hud/CurrencyAmountText.h"

#include <string>

#include "core/currency/CurrencyManager.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/signals/Signals.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

void CurrencyAmountTextView::SetAmount(int amount) {
    if (!currencyText) return;
    // Written into the text's own room: the counter changes with every coin that lands.
    std::string& shown = currencyText->text;
    shown.assign(std::to_string(amount));
    shown += " <sprite index=0>";
}

void CurrencyAmountTextMediator::OnRegister() {
    Listen<OnCurrencyAmountUpdatedSignal>([this](CurrencyType type) {
        if (type == View().Type()) WriteBalance();
    });
    Listen<HideUiSignal>([this] { SetShown(false); });
    Listen<ShowUiSignal>([this] { SetShown(true); });
    Listen<ToggleUiSignal>([this] {
        // Counters outside the main set ignore the hide and show signals; this toggle is what
        // switches them.
        if (!View().IsMainCounter) View().gameObject().SetActive(!View().gameObject().activeSelf());
    });
    // The update signal comes with a change, so the first balance is written here.
    WriteBalance();
    if (View().Type() == CurrencyType::Ticket) View().gameObject().SetActive(TicketsEnabled());
}

void CurrencyAmountTextMediator::WriteBalance() {
    View().SetAmount(injector->Get<CurrencyManager>().Balance(View().Type()));
}

bool CurrencyAmountTextMediator::TicketsEnabled() const {
    return injector->Get<RemoteConfigOptions>().EnableTockens();
}

// Only the main counters follow the popups; the ticket counter shows only while tickets count.
void CurrencyAmountTextMediator::SetShown(bool shown) {
    if (!View().IsMainCounter) return;
    // A show signal must not bring the ticket counter back while tickets are off; hiding needs no
    // such test.
    if (shown && View().Type() == CurrencyType::Ticket && !TicketsEnabled()) return;
    View().gameObject().SetActive(shown);
}
