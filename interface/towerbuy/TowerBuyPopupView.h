// The tower buy popup's view: one card per tower offered, in the offered order; a card's press is the
// view's purchase event with that tower.
#pragma once
#include <optional>
#include <vector>

#include "interface/popups/BaseScenePopupView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}
class TowerInfo;
class TowerBuyPanel;
class StatsHelper;
class PrefabsManager;
class CurrencyManager;
class RemoteConfigOptions;

class TowerBuyPopupView : public BaseScenePopupView {
public:
    engine::Event<const TowerInfo&> OnTowerPurchaseClickSingal;
    engine::Event<> OnCloseButtonClick;

    // Scene data.
    engine::ui::Button* closeButton = nullptr;
    engine::GameObject* panelsContainer = nullptr;

    std::vector<TowerBuyPanel*> towerPanels;

    void Inject(di::Injector& in) override;
    void Init() override;
    void CreatePanels(const std::vector<const TowerInfo*>& towers);
    // After an unlock: the same cards, shown again for the current balance and unlocks.
    void RefreshPanels(const std::vector<const TowerInfo*>& towers);

private:
    void InitPanel(TowerBuyPanel& panel, const TowerInfo& tower);
    std::optional<float> DamageOf(const TowerInfo& tower) const;

    StatsHelper* stats = nullptr;
    PrefabsManager* prefabs = nullptr;
    CurrencyManager* currency = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    std::vector<engine::ScopedConnection> connections;
};
