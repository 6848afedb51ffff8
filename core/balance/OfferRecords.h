// The offer records (store offers, inner offers, their items), the rewarded-coins button's per-region
// records, and the editor-only offer ordering, placement and ticket-price records.
#pragma once
#include <string>
#include <vector>

#include "core/balance/BalanceEnums.h"

struct ItemVisualInfo {
    std::string Description;
};

struct ItemData {
    ItemType Type = ItemType::Weapon;
    std::string ItemInfo; // weapon or skin id
    int Amount = 0;
    ItemVisualInfo VisualInfo;
};

// Product ids and item lists come in pairs: BuyerProductId stands beside BuyerItems, and
// NonBuyerProductId beside NonBuyerItems. Keep both values from the same side when using an offer.
struct OfferData {
    std::string Id;
    std::string BuyerProductId;
    std::string NonBuyerProductId;
    std::vector<ItemData> BuyerItems;
    std::vector<ItemData> NonBuyerItems;
    bool ShowOnce = false;
    // Starts true while ShowOnce and BestValueImg start false, so an offer built in code has to
    // clear it explicitly.
    bool PurchaseOnce = true;
    bool BestValueImg = false;
    float ShowingSeconds = 0.f;
    float CooldownIfBoughtSeconds = 0.f;
    // Also starts true, so an offer built without setting it is flagged as a sale even though its
    // sale and price texts are empty.
    bool WithSale = true;
    std::string SaleAmountText;
    std::string LastPriceText;
    std::string LastPriceProductId;
};

struct InnerItemData {
    CurrencyType Type = CurrencyType::Soft;
    int CurrencyAmount = 0;
    int CurrencyPrice = 0;
    bool BestValueImg = false;
};

// Each side is a single item held by value, so both exist even if just one was filled in; an
// untouched side has a zero amount and a zero price.
struct InnerOfferData {
    std::string Id;
    InnerItemData BuyerItem;
    InnerItemData NonBuyerItem;
    float CooldownIfBoughtSeconds = 0.f;
};

// A plain pair with no order enforced between X and Y. The meaning comes from the member that
// holds it, such as CoinsMinMaxRange, where X is the minimum and Y the maximum.
struct IntPair {
    int X = 0;
    int Y = 0;
};

struct CoinsButtonStateInfo {
    std::string StateId;
    IntPair CoinsMinMaxRange; // min and max coins
    int StateIncrement = 0;
};

// Editor data only.
struct PopupOrderData {
    std::string OfferId;
    int OceneViewType = 0; // a SceneViewType value: the popup that shows the offer
    std::vector<ShowingOrderPopupCase> ShowingCases;
};

struct OfferPlacement {
    bool enabled = false;
    int startShowingOnState = 0;
    // The default is a real case, not a marker for "unset", so it cannot be told apart from one
    // that was chosen; enabled is what says whether the placement is on.
    ShowingOrderPopupCase popupCase = ShowingOrderPopupCase::OnStartLastWave;
};

struct TicketPricesData {
    int OpenChestTickets = 0;
    int ReviveTickets = 0;
    int DoubleRewardTickets = 0;
    int PlayerUpgradeTickets = 0;
    int WeaponUpgradeTickets = 0;
    int SoftPurchaseTickets = 0;
    int HardPurchaseTickets = 0;
};

void Read(const json::Json& j, ItemVisualInfo& o, const json::Reader& r);
void Read(const json::Json& j, ItemData& o, const json::Reader& r);
void Read(const json::Json& j, OfferData& o, const json::Reader& r);
void Read(const json::Json& j, InnerItemData& o, const json::Reader& r);
void Read(const json::Json& j, InnerOfferData& o, const json::Reader& r);
void Read(const json::Json& j, IntPair& o, const json::Reader& r);
void Read(const json::Json& j, CoinsButtonStateInfo& o, const json::Reader& r);
void Read(const json::Json& j, PopupOrderData& o, const json::Reader& r);
void Read(const json::Json& j, OfferPlacement& o, const json::Reader& r);
void Read(const json::Json& j, TicketPricesData& o, const json::Reader& r);
json::Json Write(const ItemVisualInfo& v);
json::Json Write(const ItemData& v);
json::Json Write(const OfferData& v);
json::Json Write(const InnerItemData& v);
json::Json Write(const InnerOfferData& v);
json::Json Write(const IntPair& v);
json::Json Write(const CoinsButtonStateInfo& v);
