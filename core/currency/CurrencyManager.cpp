/*
 * Keeps the player's currency balances in memory and announces changes by signal. Inject must run
 * before Init, which copies the saved counts into Currencies. Adding and removing check the
 * amount, change the map, report to the flow log if one is set, and dispatch the update; removing
 * saves each time, adding only on request. Sounds for added coins are either played at once or
 * counted in coinSounds, which a single coroutine plays off one by one.
 */
#include "core/currency/CurrencyManager.h"

#include <algorithm>
#include <climits>

#include "core/debug/Debugger.h"
#include "core/options/OptimizationOptions.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/services/CoroutineExecutor.h"
#include "core/services/RandomService.h"
#include "core/signals/Signals.h"
#include "core/sounds/SoundsManager.h"
#include "di/Injector.h"
#include "engine/Time.h"

namespace {
constexpr CurrencyType kAll[] = {CurrencyType::Soft, CurrencyType::Hard, CurrencyType::Ticket};
} // namespace

void CurrencyManager::Inject(di::Injector& in) {
    // Services fetched with TryGet may be missing, and the code below tests them or uses a
    // fallback. Those fetched with Get are used without a check, so they have to be registered.
    playerOptions = in.TryGet<PlayerOptions>();
    optimizationOptions = in.TryGet<OptimizationOptions>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    dataManager = &in.Get<DataManager>();
    executor = in.TryGet<CoroutineExecutor>();
    random = in.TryGet<RandomService>();
    sounds = in.TryGet<SoundsManager>();
    onCurrencyAmountUpdated = &in.Get<OnCurrencyAmountUpdatedSignal>();
    onCurrencyAdded = &in.Get<OnCurrencyAddedSignal>();
}

void CurrencyManager::Init() {
    const SaveInfo& save = dataManager->GetSaveInfo();
    // Saved coins are the player's whatever step the first tutorial stands at: its starting gold comes
    // on top of them, once (the pile records its step with the coins it credits).
    Currencies.clear();
    Currencies[CurrencyType::Soft] = save.SoftCount;
    Currencies[CurrencyType::Hard] = save.HardCount;
    Currencies[CurrencyType::Ticket] = save.TicketCount;
    inited = true;
    // The signals go out after all three balances are in place, so a listener to the first can
    // already read the others.
    for (CurrencyType type : kAll)
        onCurrencyAmountUpdated->Dispatch(type);
}

int CurrencyManager::Balance(CurrencyType type) const {
    auto it = Currencies.find(type);
    return it == Currencies.end() ? 0 : it->second;
}

void CurrencyManager::AddCurrency(CurrencyType type, int amount, bool saveImmediately, bool doSound,
                                  float initialSoundDelay, const std::string& itemType,
                                  const std::string& itemId) {
    if (amount < 0) {
        Debugger::LogError("CurrencyManager -> AddCurrency -> Negative amount: " + std::to_string(amount));
        return;
    }
    // The cap is tested by the room left, since adding first could overflow. At 2147483000 the
    // room is 647: adding 1000 gives 2147483647, adding 600 gives 2147483600.
    int& balance = Currencies[type];
    // Balances are 32-bit: a grant past the top stops there.
    balance = amount > INT_MAX - balance ? INT_MAX : balance + amount;
    if (links.logCurrencyFlow) links.logCurrencyFlow(true, type, amount, itemType, itemId);
    if (saveImmediately) dataManager->SaveCurrencies();
    onCurrencyAmountUpdated->Dispatch(type);
    if (doSound) DoAddCurrencySound(amount, initialSoundDelay);
}

void CurrencyManager::AddCurrencyWithFx(CurrencyType type, int amount, bool saveImmediately) {
    AddCurrency(type, amount, saveImmediately, true, 0.f);
    onCurrencyAdded->Dispatch(type, amount);
}

bool CurrencyManager::RemoveCurrency(CurrencyType type, int amount, bool doSound, const std::string& itemType,
                                     const std::string& itemId) {
    // A negative amount would pass the balance test below and then add money.
    if (amount < 0) {
        Debugger::LogError("CurrencyManager -> RemoveCurrency -> Negative amount: " + std::to_string(amount));
        return false;
    }
    int& balance = Currencies[type];
    // All or nothing: with 50 held, removing 50 leaves 0 and returns true, while 51 leaves the
    // balance as it was and returns false.
    if (balance < amount) {
        Debugger::LogError("Not enough currency!");
        return false;
    }
    balance -= amount;
    if (links.logCurrencyFlow) links.logCurrencyFlow(false, type, amount, itemType, itemId);
    if (doSound) PlayCoinSound();
    dataManager->SaveCurrencies();
    onCurrencyAmountUpdated->Dispatch(type);
    return true;
}

bool CurrencyManager::RemoveCurrency(const CurrencyInfo& info) {
    return RemoveCurrency(info.Type, info.Amount, info.DoSound);
}

bool CurrencyManager::TicketsAvaliable(int amount) const {
    return remoteConfig && remoteConfig->EnableTockens() && IsEnoughCurrency(CurrencyType::Ticket, amount);
}

void CurrencyManager::ResetCoinsProgress() {
    // Only the soft currency goes back to its starting amount, and this call does not save it.
    Currencies[CurrencyType::Soft] = playerOptions ? playerOptions->DefaultGoldAmount : 0;
    onCurrencyAmountUpdated->Dispatch(CurrencyType::Soft);
}

void CurrencyManager::PlayCoinSound() const {
    if (links.playCoinSound)
        links.playCoinSound();
    else if (sounds)
        sounds->PlayByType(SoundType::PlayerPay);
}

void CurrencyManager::DoAddCurrencySound(int amount, float initialDelay) {
    const float minDelay = optimizationOptions ? optimizationOptions->MinCoinSoundDelay : 0.25f;
    const float now = engine::Time::time;
    // Within minDelay of the last single-coin sound a new request is dropped, whatever its amount.
    if (now - lastCoinSoundTime <= minDelay) return;
    if (amount == 1) {
        PlayCoinSound();
        lastCoinSoundTime = now;
        return;
    }
    const int maxSounds = playerOptions ? playerOptions->MaxCoinSounds : 10;
    // A big grant is cut to the limit: with 4 queued, 20 more and a limit of 10, the sum 24
    // becomes 10. The inner min keeps the sum from overflowing, and the max keeps clamp's upper
    // bound from falling below 0.
    coinSounds = std::clamp(coinSounds + std::min(amount, INT_MAX - coinSounds), 0, std::max(maxSounds, 0));
    // A running coroutine picks up the raised count by itself; a second one would play over it.
    if (!executingCoinSoundsCoroutine && executor)
        executor->StartCoroutine(CoinSoundsCoroutine(initialDelay));
}

engine::Routine CurrencyManager::CoinSoundsCoroutine(float initialDelay) {
    executingCoinSoundsCoroutine = true;
    co_await engine::WaitForSecondsRealtime{initialDelay};
    while (coinSounds > 0) {
        PlayCoinSound();
        --coinSounds;
        const float lo = playerOptions ? playerOptions->CoinsSoundDelayMinMax.min : 0.05f;
        const float hi = playerOptions ? playerOptions->CoinsSoundDelayMinMax.max : 0.05f;
        // The wait also follows the last sound, so coins queued during it keep the same coroutine
        // going.
        co_await engine::WaitForSecondsRealtime{(random ? *random : RandomService::Shared()).Range(lo, hi)};
    }
    executingCoinSoundsCoroutine = false;
}
