/*
 * Maps each popup type to the scene name that ViewsManager looks up and loads, so the strings must
 * match the registered scene names exactly.
 */
#include "core/views/SceneViewType.h"

// The views point at string literals and stay valid for the whole run. The switch has no default,
// which lets compilers warn about an enumerator without a case; a value outside the enum falls
// through to the empty name.
std::string_view SceneViewTypeName(SceneViewType type) {
    switch (type) {
    case SceneViewType::NewWeaponPopup:
        return "NewWeaponPopup";
    case SceneViewType::UpgradePlayerPopup:
        return "UpgradePlayerPopup";
    case SceneViewType::StateWinPopup:
        return "StateWinPopup";
    case SceneViewType::StateLosePopup:
        return "StateLosePopup";
    case SceneViewType::StarterPackPopup:
        return "StarterPackPopup";
    case SceneViewType::SubscriptionPopup:
        return "SubscriptionPopup";
    case SceneViewType::AvoidCollisionPopup:
        return "AvoidCollisionPopup";
    case SceneViewType::PausePopup:
        return "PausePopup";
    case SceneViewType::NoConnectionPopup:
        return "NoConnectionPopup";
    case SceneViewType::ShopPopup:
        return "ShopPopup";
    case SceneViewType::SpecialOfferPopup:
        return "SpecialOfferPopup";
    case SceneViewType::TowerBuyPopup:
        return "TowerBuyPopup";
    case SceneViewType::TicketsOfferPopup:
        return "TicketsOfferPopup";
    case SceneViewType::TryWeaponPopup:
        return "TryWeaponPopup";
    }
    return "";
}
