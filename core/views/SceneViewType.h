// The popup scenes; a value's name is its scene's name.
#pragma once
#include <string_view>

enum class SceneViewType {
    NewWeaponPopup = 0,
    UpgradePlayerPopup = 1,
    StateWinPopup = 2,
    StateLosePopup = 3,
    StarterPackPopup = 4,
    SubscriptionPopup = 5,
    AvoidCollisionPopup = 6,
    PausePopup = 7,
    NoConnectionPopup = 8,
    ShopPopup = 9,
    SpecialOfferPopup = 10,
    TowerBuyPopup = 11,
    TicketsOfferPopup = 12,
    TryWeaponPopup = 20,
};

std::string_view SceneViewTypeName(SceneViewType type);
