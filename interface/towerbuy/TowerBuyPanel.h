// One card of the tower buy popup: the tower's pictures, level, description, damage and fire rate, and
// either its buy price and button or, while it is locked, its unlock price, level and button.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/currency/CurrencyUIInfo.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui
class TowerInfo;

class TowerBuyPanel : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/UI/TowerPanel";

    engine::Event<const TowerInfo&> PurchaseClickSignal;
    int lvl = 0;

    // Set in the template.
    engine::ui::Text *damageStatText = nullptr, *fireRateStatText = nullptr, *levelText = nullptr,
                     *descriptionText = nullptr;
    engine::ui::Text *lockedDamageStatText = nullptr, *lockedFireRateStatText = nullptr,
                     *lockedLevelText = nullptr, *lockedDescriptionText = nullptr, *unlockLevelText = nullptr;
    engine::ui::Image *towerIconImage = nullptr, *lockedTowerIconImage = nullptr, *typeIconImage = nullptr,
                      *lockedTypeIconImage = nullptr, *typeBackIconImage = nullptr,
                      *lockedTypeBackIconImage = nullptr, *backgroundImage = nullptr;
    engine::GameObject* lockedBody = nullptr;
    engine::GameObject* unlockedBody = nullptr;
    CurrencyUIInfo buyPrice;
    CurrencyUIInfo unlockPrice;
    engine::ui::Button* buyButton = nullptr;
    engine::ui::Button* unlockButton = nullptr;
    std::string premiumBackground;
    std::vector<engine::ui::Image*> statsImages;
    std::string levelFormat = "LVL {0}";
    engine::ui::Color notEnoughPriceColor{1.f, 0.f, 0.f, 1.f};
    std::string notEnoughPriceFont;
    std::string enoughPriceFont;
    engine::ui::Color goldColor{1.f, 0.8f, 0.2f, 1.f};
    engine::ui::Color specialColor{0.6f, 0.85f, 1.f, 1.f};

    // `bullet` may be missing: the damage then reads "-".
    // `damage`: what the tower deals a hit, none when its record is missing (shown as "-").
    void Init(const TowerInfo& tower, bool locked, bool enough, std::optional<float> damage);

    // "0.#" of 1 / reload time, or "-" for a reload time that is not above 0.
    static std::string FireRateText(float reloadTime);
};

// Registers the card's template under its resource path.
void RegisterTowerBuyTemplates();
