// The player's wallet for the run: the balance of each currency, changed on behalf of every screen and
// battle object that earns or spends. Each change is reported to analytics, written into the save and
// announced; coins rattle a short run of single sounds.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "core/types/CurrencyInfo.h"
#include "core/types/CurrencyType.h"
#include "engine/Routine.h"

namespace di {
class Injector;
}
class PlayerOptions;
class OptimizationOptions;
class RemoteConfigOptions;
class DataManager;
class CoroutineExecutor;
class RandomService;
class SoundsManager;
struct OnCurrencyAmountUpdatedSignal;
struct OnCurrencyAddedSignal;

// What the wallet asks of the analytics manager, attached by it once it exists (until then a no-op),
// and a stand-in for the coin sound of the sounds manager.
struct CurrencyManagerLinks {
    // A source (earned) or sink (spent) flow: currency, amount, item type, item id.
    std::function<void(bool source, CurrencyType, int, const std::string&, const std::string&)> logCurrencyFlow;
    // When set, plays the "PlayerPay" coin sound in place of the sounds manager.
    std::function<void()> playCoinSound;
};

class CurrencyManager {
public:
    void Inject(di::Injector& in);
    CurrencyManagerLinks& Links() { return links; }

    // From the saved data, each balance as it was saved.
    void Init();
    bool IsInited() const { return inited; }

    std::map<CurrencyType, int> Currencies;

    void AddCurrency(CurrencyType type, int amount, bool saveImmediately = true, bool doSound = false,
                     float initialSoundDelay = 0.f, const std::string& itemType = {},
                     const std::string& itemId = {});
    void AddCurrencyWithFx(CurrencyType type, int amount, bool saveImmediately);
    // False, with nothing changed, written or played, when the balance is short or the amount negative.
    bool RemoveCurrency(CurrencyType type, int amount, bool doSound = false, const std::string& itemType = {},
                        const std::string& itemId = {});
    bool RemoveCurrency(const CurrencyInfo& info);

    int Balance(CurrencyType type) const;
    bool IsEnoughCurrency(const CurrencyInfo& info) const { return IsEnoughCurrency(info.Type, info.Amount); }
    bool IsEnoughCurrency(CurrencyType type, int amount) const { return Balance(type) >= amount; }
    // Tickets count only while the remote ticket flag is on.
    bool TicketsAvaliable(int amount) const;
    void ResetCoinsProgress();

    // The coin sound's state, for the rattle.
    int CoinSounds() const { return coinSounds; }
    bool IsRattling() const { return executingCoinSoundsCoroutine; }

private:
    void DoAddCurrencySound(int amount, float initialDelay);
    engine::Routine CoinSoundsCoroutine(float initialDelay);
    void PlayCoinSound() const;

    PlayerOptions* playerOptions = nullptr;
    OptimizationOptions* optimizationOptions = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    DataManager* dataManager = nullptr;
    CoroutineExecutor* executor = nullptr;
    RandomService* random = nullptr;
    SoundsManager* sounds = nullptr;
    OnCurrencyAmountUpdatedSignal* onCurrencyAmountUpdated = nullptr;
    OnCurrencyAddedSignal* onCurrencyAdded = nullptr;
    CurrencyManagerLinks links;

    bool inited = false;
    int coinSounds = 0;
    float lastCoinSoundTime = -1e9f;
    bool executingCoinSoundsCoroutine = false;
};
