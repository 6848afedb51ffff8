// The game's tunable values. Those with a remote variable read it at every call once remote
// configuration is ready and the scene's value before; the others are scene values only. The offer and
// balance lists parse their remote JSON once into a cache and fall back to the scene's lists.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/balance/OfferRecords.h"
#include "core/options/BaseOptions.h"
#include "core/remote/BalanceConfig.h"
#include "core/remote/ParsedListCache.h"
#include "core/services/MinMax.h"

class RemoteConfigOptions : public BaseOptions {
public:
    static inline RemoteConfigOptions* Instance = nullptr;

    // Scene values (the values a new component has; the scene data sets the game's own).
    int interGlobalDelayTime = 0;
    int interAfterRewardedDelayTime = 0;
    int interTimerStartState = 0;
    int completeInterTimerStartState = 0;
    int interOnSessionStartDelayTime = 0;
    bool enableIntersOnPlayerDeath = false;
    bool enableIntersOnCampDestroyed = false;
    bool enableIntersOnStateWinNoThanks = false;
    bool enableIntersOnWaveStart = false;
    bool enableIntersOnAttackStart = false;
    bool coinsRvInflation = false;
    float coinsButtonShowingDelay = 0.f;
    float coinsButtonShowingTime = 0.f;
    int rewardedButtonCoinsDefaultAmount = 0;
    std::vector<CoinsButtonStateInfo> coinsButtonStateInfos;
    int playerDeathEnablingStateNum = 0;
    int upgradeTutorialShowingStateNum = 0;
    float playerSpeedMultiplier = 1.f;
    bool newTutorial = true;
    bool upgradeIncrementAsPercent = false;
    bool buyWeaponForHard = false;
    bool enableBanner = true;
    bool forceEnableTimerInter = false;
    int maxWatchedRewardedsForTimer = 2;
    int timerCheckingDoneStates = 0;
    float interByTimerShowingDelay = 15.f;
    int starterPackShowingStateNum = 0;
    bool enableTimeIncreasing = true;
    std::vector<float> timeIncreasingValues;
    bool useTimeIncreasingOnPlayerSpeed = true;
    bool useTimeIncreasingOnPlayerReload = true;
    bool enableTowerPopup = false;
    bool enablePlayerPhrases = false;
    TicketPricesData ticketPricesData;
    bool enableSupportDesk = false;
    bool enableTockens = false;
    bool enableJoystick = false;
    bool enableWeaponTrial = false;
    int weaponTrialDuration = 0;
    std::string RepeatingPopUpId;
    bool showPriceOfOffers = false;
    bool enableShop = true;
    std::vector<OfferData> offers;
    std::vector<InnerOfferData> innerOffers;
    MinMax<int> minMaxDailyAmountSoft;
    MinMax<int> minMaxDailyAmountHard;
    std::vector<PopupOrderData> showingOffersOrder;
    std::vector<OfferPlacement> offerPlacements;
    int shopShowingStateNum = 0;
    int rateUsStateNum = 0;
    BalanceConfig defaultBalanceConfig;

    ParsedListCache<OfferData> parsedStoreOffers;
    ParsedListCache<InnerOfferData> parsedInnerOffers;
    ParsedListCache<CoinsButtonStateInfo> parsedCoinsButtonInfos;
    // The balance lists' last answers (read at every kill, every upgrade check).
    ParsedListCache<BalanceWeaponInfo>::Chosen chosenWeaponInfos;
    ParsedListCache<PlayerLevelInfo>::Chosen chosenPlayerLevelInfos;
    ParsedListCache<::CampStatsUpgradingStages>::Chosen chosenCampStatsUpgradingStages;
    ParsedListCache<BalanceCampTowerPointInfo>::Chosen chosenCampTowerPointInfos;
    mutable std::optional<std::string> reportedCoinsButtonDelay, reportedCoinsButtonTime;

    ~RemoteConfigOptions() override;
    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "RemoteConfigOptions"; }
    void ReadSceneData(const json::Json& s, const json::Reader& r) override;

    // Ready: the remote-configuration SDK reports initialised.
    static bool IsReady();

    // With a remote variable.
    int InterGlobalDelayTime() const;
    int InterAfterRewardedDelayTime() const;
    int InterTimerStartState() const;
    int CompleteInterTimerStartState() const;
    // The remote waits only when sane (1 s to 1e6 s; a delay of 0 without inflation means always shown),
    // else the scene's, with an error once per bad value.
    double CoinsButtonShowingDelay() const;
    double CoinsButtonShowingTime() const;
    int ShowRateUsAfterStateNumber() const;
    // The remote value only when it is a sane multiplier (1 to kMaxSpeedMultiplier), else 1, with an error.
    float PlayerSpeedMultiplier() const;
    static constexpr int kMaxSpeedMultiplier = 10;
    bool EnableBanner() const;
    bool CoinsRvInflation() const;
    int StarterPackShowingStateNum() const;
    bool EnableIntersOnPlayerDeath() const;
    bool EnableIntersOnCampDestroyed() const;
    bool EnableIntersOnStateWinNoThanks() const;
    bool EnableIntersOnWaveStart() const;
    bool EnableIntersOnAttackStart() const;
    bool EnableSupportDesk() const;
    bool EnableTockens() const;
    bool EnableShop() const;
    int ShopShowingStateNum() const;

    // Scene values only (the setters serve the debug console).
    int InterOnSessionStartDelayTime() const { return interOnSessionStartDelayTime; }
    int RewardedButtonCoinsDefaultAmount() const { return rewardedButtonCoinsDefaultAmount; }
    int UpgradeTutorialShowingStateNum() const { return upgradeTutorialShowingStateNum; }
    int PlayerDeathEnablingStateNum() const { return playerDeathEnablingStateNum; }
    bool ForceEnableTimerInter() const { return forceEnableTimerInter; }
    void SetForceEnableTimerInter(bool v) { forceEnableTimerInter = v; }
    int MaxWatchedRewardedForTimer() const { return maxWatchedRewardedsForTimer; }
    void SetMaxWatchedRewardedForTimer(int v) { maxWatchedRewardedsForTimer = v; }
    int TimerCheckingDoneStates() const { return timerCheckingDoneStates; }
    void SetTimerCheckingDoneStates(int v) { timerCheckingDoneStates = v; }
    float InterByTimerShowingDelay() const { return interByTimerShowingDelay; }
    void SetInterByTimerShowingDelay(float v) { interByTimerShowingDelay = v; }
    bool EnableTimeIncreasing() const { return enableTimeIncreasing; }
    bool UseTimeIncreasingOnPlayerSpeed() const { return useTimeIncreasingOnPlayerSpeed; }
    void SetUseTimeIncreasingOnPlayerSpeed(bool v) { useTimeIncreasingOnPlayerSpeed = v; }
    bool UseTimeIncreasingOnPlayerReload() const { return useTimeIncreasingOnPlayerReload; }
    void SetUseTimeIncreasingOnPlayerReload(bool v) { useTimeIncreasingOnPlayerReload = v; }
    const std::vector<float>& TimeIncreasingValues() const { return timeIncreasingValues; }
    void SetTimeIncreasingValues(std::vector<float> v) { timeIncreasingValues = std::move(v); }
    bool NewTutorial() const { return newTutorial; }
    bool UpgradeIncrementAsPercent() const { return upgradeIncrementAsPercent; }
    bool BuyWeaponForHard() const { return buyWeaponForHard; }
    bool EnableTowerBuyPopup() const { return enableTowerPopup; }
    bool EnablePlayerPhrases() const { return enablePlayerPhrases; }
    const TicketPricesData& TicketPrices() const { return ticketPricesData; }
    bool EnableJoystick() const { return enableJoystick; }
    bool EnableWeaponTrial() const { return enableWeaponTrial; }
    int WeaponTrialDuration() const { return weaponTrialDuration; }
    bool ShowPriceOfOffers() const { return showPriceOfOffers; }
    const std::vector<OfferPlacement>& OfferPlacements() const { return offerPlacements; }
    const std::vector<PopupOrderData>& ShowingOffersOrder() const { return showingOffersOrder; }
    MinMax<int> MinMaxDailyAmountSoft() const { return minMaxDailyAmountSoft; }
    MinMax<int> MinMaxDailyAmountHard() const { return minMaxDailyAmountHard; }

    // Balance from the scene's lists only.
    const std::vector<BalanceTowerInfo>& TowerInfos() const;
    const std::vector<BalanceBulletInfo>& BulletInfos() const;
    float CoinHpReairValue() const;

    // Lists with a remote JSON text.
    const std::vector<OfferData>& StoreOffers();
    const std::vector<InnerOfferData>& InnerOffers();
    const std::vector<CoinsButtonStateInfo>& CoinsButtonStateInfos();
    const std::vector<BalanceWeaponInfo>& WeaponInfos();
    const std::vector<PlayerLevelInfo>& PlayerLevelInfos();
    const std::vector<::CampStatsUpgradingStages>& CampStatsUpgradingStages();
    const std::vector<BalanceCampTowerPointInfo>& CampTowerPointInfos();

    // Parses every list once, in the order the game reads them first.
    void BuildCaches();
    // Authoring: the JSON text of the store offers.
    std::string OffersConfigText();
};
