/*
 * Reads and writes the offer data as JSON, with a Read and Write pair for offers, their items and
 * the coins button, and a Read alone for the popup order, placement and ticket-price records.
 * Reads go key by key through json::Field into the caller's object, with the Reader passed along.
 * On the way out a single nested record is handed to its own Write, while a list goes through
 * WriteValue. The keys of a pair must stay the same on both sides.
 */
#include "core/balance/OfferRecords.h"

using json::Field;
using json::Json;
using json::Reader;
using json::WriteValue;

void Read(const Json& j, ItemVisualInfo& o, const Reader& r) {
    Field(j, "Description", o.Description, r);
}
// A lone string still becomes an object with the key Description, not a bare string, because Read
// looks the text up by that key.
Json Write(const ItemVisualInfo& v) {
    return Json{{"Description", v.Description}};
}

void Read(const Json& j, ItemData& o, const Reader& r) {
    Field(j, "Type", o.Type, r);
    Field(j, "ItemInfo", o.ItemInfo, r);
    Field(j, "Amount", o.Amount, r);
    Field(j, "VisualInfo", o.VisualInfo, r);
}
Json Write(const ItemData& v) {
    Json j = Json::object();
    j["Type"] = WriteValue(v.Type);
    j["ItemInfo"] = v.ItemInfo;
    j["Amount"] = v.Amount;
    j["VisualInfo"] = Write(v.VisualInfo);
    return j;
}

void Read(const Json& j, OfferData& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "BuyerProductId", o.BuyerProductId, r);
    Field(j, "NonBuyerProductId", o.NonBuyerProductId, r);
    // The buyer and non-buyer lists are read independently: nothing here copies one to the other
    // when one is empty.
    Field(j, "BuyerItems", o.BuyerItems, r);
    Field(j, "NonBuyerItems", o.NonBuyerItems, r);
    Field(j, "ShowOnce", o.ShowOnce, r);
    Field(j, "PurchaseOnce", o.PurchaseOnce, r);
    Field(j, "BestValueImg", o.BestValueImg, r);
    Field(j, "ShowingSeconds", o.ShowingSeconds, r);
    Field(j, "CooldownIfBoughtSeconds", o.CooldownIfBoughtSeconds, r);
    Field(j, "WithSale", o.WithSale, r);
    Field(j, "SaleAmountText", o.SaleAmountText, r);
    Field(j, "LastPriceText", o.LastPriceText, r);
    Field(j, "LastPriceProductId", o.LastPriceProductId, r);
}
Json Write(const OfferData& v) {
    Json j = Json::object();
    j["Id"] = v.Id;
    j["BuyerProductId"] = v.BuyerProductId;
    j["NonBuyerProductId"] = v.NonBuyerProductId;
    j["BuyerItems"] = WriteValue(v.BuyerItems);
    j["NonBuyerItems"] = WriteValue(v.NonBuyerItems);
    j["ShowOnce"] = v.ShowOnce;
    j["PurchaseOnce"] = v.PurchaseOnce;
    j["BestValueImg"] = v.BestValueImg;
    // The two durations are floats and go through WriteValue, as the float members of the balance
    // records do; the bools and strings are assigned directly.
    j["ShowingSeconds"] = WriteValue(v.ShowingSeconds);
    j["CooldownIfBoughtSeconds"] = WriteValue(v.CooldownIfBoughtSeconds);
    j["WithSale"] = v.WithSale;
    j["SaleAmountText"] = v.SaleAmountText;
    j["LastPriceText"] = v.LastPriceText;
    j["LastPriceProductId"] = v.LastPriceProductId;
    return j;
}

void Read(const Json& j, InnerItemData& o, const Reader& r) {
    Field(j, "Type", o.Type, r);
    Field(j, "CurrencyAmount", o.CurrencyAmount, r);
    Field(j, "CurrencyPrice", o.CurrencyPrice, r);
    Field(j, "BestValueImg", o.BestValueImg, r);
}
Json Write(const InnerItemData& v) {
    Json j = Json::object();
    j["Type"] = WriteValue(v.Type);
    j["CurrencyAmount"] = v.CurrencyAmount;
    j["CurrencyPrice"] = v.CurrencyPrice;
    j["BestValueImg"] = v.BestValueImg;
    return j;
}

void Read(const Json& j, InnerOfferData& o, const Reader& r) {
    Field(j, "Id", o.Id, r);
    Field(j, "BuyerItem", o.BuyerItem, r);
    Field(j, "NonBuyerItem", o.NonBuyerItem, r);
    Field(j, "CooldownIfBoughtSeconds", o.CooldownIfBoughtSeconds, r);
}
Json Write(const InnerOfferData& v) {
    Json j = Json::object();
    j["Id"] = v.Id;
    // An inner offer holds exactly one item per side, so each is a nested object here, where
    // OfferData writes arrays.
    j["BuyerItem"] = Write(v.BuyerItem);
    j["NonBuyerItem"] = Write(v.NonBuyerItem);
    j["CooldownIfBoughtSeconds"] = WriteValue(v.CooldownIfBoughtSeconds);
    return j;
}

void Read(const Json& j, IntPair& o, const Reader& r) {
    Field(j, "X", o.X, r);
    Field(j, "Y", o.Y, r);
}
// A range of 10 to 50 coins is stored as X 10 and Y 50. The order is taken as given: neither Read
// nor Write compares or swaps the two numbers.
Json Write(const IntPair& v) {
    return Json{{"X", v.X}, {"Y", v.Y}};
}

void Read(const Json& j, CoinsButtonStateInfo& o, const Reader& r) {
    Field(j, "StateId", o.StateId, r);
    Field(j, "CoinsMinMaxRange", o.CoinsMinMaxRange, r);
    Field(j, "StateIncrement", o.StateIncrement, r);
}
Json Write(const CoinsButtonStateInfo& v) {
    Json j = Json::object();
    j["StateId"] = v.StateId;
    j["CoinsMinMaxRange"] = Write(v.CoinsMinMaxRange);
    j["StateIncrement"] = v.StateIncrement;
    return j;
}

void Read(const Json& j, PopupOrderData& o, const Reader& r) {
    Field(j, "OfferId", o.OfferId, r);
    Field(j, "OceneViewType", o.OceneViewType, r);
    Field(j, "ShowingCases", o.ShowingCases, r);
}

void Read(const Json& j, OfferPlacement& o, const Reader& r) {
    // These keys start in lower case, like the members and unlike the keys of the other records,
    // so the data has to be spelt the same way.
    Field(j, "enabled", o.enabled, r);
    Field(j, "startShowingOnState", o.startShowingOnState, r);
    Field(j, "popupCase", o.popupCase, r);
}

void Read(const Json& j, TicketPricesData& o, const Reader& r) {
    Field(j, "OpenChestTickets", o.OpenChestTickets, r);
    Field(j, "ReviveTickets", o.ReviveTickets, r);
    Field(j, "DoubleRewardTickets", o.DoubleRewardTickets, r);
    Field(j, "PlayerUpgradeTickets", o.PlayerUpgradeTickets, r);
    Field(j, "WeaponUpgradeTickets", o.WeaponUpgradeTickets, r);
    Field(j, "SoftPurchaseTickets", o.SoftPurchaseTickets, r);
    Field(j, "HardPurchaseTickets", o.HardPurchaseTickets, r);
}
