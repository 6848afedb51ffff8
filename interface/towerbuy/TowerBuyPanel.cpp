/*
 * Builds the tower card in code and fills it for one tower. RegisterTowerBuyTemplates ties
 * BuildTowerPanel to the card's resource path; the builder makes an unlocked and a locked face and
 * stores their widgets in the panel's fields. Init then writes pictures, texts and stats to both
 * faces, but sets the price and the click only on the face in use, and shows that face alone. The
 * small setters skip null widgets, so a template may leave some out.
 */
#include "interface/towerbuy/TowerBuyPanel.h"

#include <cmath>

#include "core/balance/BalanceRecords.h"
#include "core/balance/TowerInfo.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "interface/popups/PopupLayout.h"

namespace {
// The showing level at which Init tints the level and description texts gold and the stats in
// specialColor.
constexpr int kSpecialLevel = 4;
constexpr engine::ui::Color kWhite{1.f, 1.f, 1.f, 1.f};

void SetSprite(engine::ui::Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}
void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->text = value;
}
void SetColor(engine::ui::Graphic* graphic, engine::ui::Color color) {
    if (graphic) graphic->color = color;
}
} // namespace

std::string TowerBuyPanel::FireRateText(float reloadTime) {
    // Written as a negated comparison so that NaN, which fails every ordering test, also gives
    // "-". Infinity passes the first test and is caught by isfinite; it would otherwise read as a
    // rate of 0.
    if (!(reloadTime > 0.f) || !std::isfinite(reloadTime)) return "-";
    // A reload time of 0.4 gives 2.5 and one of 2 gives 0.5.
    return engine::ui::FormatNumber(1.f / reloadTime, "0.#");
}

void TowerBuyPanel::Init(const TowerInfo& tower, bool locked, bool enough, std::optional<float> damageDealt) {
    SetSprite(towerIconImage, tower.Icon);
    SetSprite(lockedTowerIconImage, tower.Icon);
    SetSprite(typeIconImage, tower.TypeIcon);
    SetSprite(lockedTypeIconImage, tower.TypeIcon);
    SetSprite(typeBackIconImage, tower.TypeBackIcon);
    // The type's back is the one picture with a separate locked version; the tower and type icons
    // are the same on both faces.
    SetSprite(lockedTypeBackIconImage, tower.LockedTypeBackIcon);

    // Formatted once for both faces: with the default format, level 3 reads "LVL 3".
    const std::string level =
        engine::ui::FormatText(levelFormat, {static_cast<std::int64_t>(tower.ShowingLevel)});
    SetText(levelText, level);
    SetText(lockedLevelText, level);
    SetText(descriptionText, tower.Description);
    SetText(lockedDescriptionText, tower.Description);
    lvl = tower.ShowingLevel;
    if (lvl == kSpecialLevel)
        for (engine::ui::Text* text : {levelText, descriptionText, lockedDescriptionText, lockedLevelText})
            SetColor(text, goldColor);

    // The same colour and font choice serves the buy price and the unlock price, whichever face is
    // in use.
    const engine::ui::Color priceColor = enough ? kWhite : notEnoughPriceColor;
    const std::string& priceFont = enough ? enoughPriceFont : notEnoughPriceFont;
    // The click listeners keep this address and not a copy, so the caller's TowerInfo must outlive
    // them.
    const TowerInfo* shown = &tower;
    if (locked) {
        if (unlockButton) {
            // Lets Init run again on the same card: without it, one tap would raise the purchase
            // signal once for each earlier Init, with the earlier towers too. It also drops
            // listeners that other code has added to this button.
            unlockButton->onClick.RemoveAllListeners();
            unlockButton->onClick.AddListener([this, shown] { PurchaseClickSignal.Invoke(*shown); });
        }
        unlockPrice.InitValues(tower.UnlockPrice, priceColor, priceFont);
        SetText(unlockLevelText, std::to_string(tower.UnlockLevel));
    } else {
        // Only an unlocked premium tower swaps the card's back.
        if (backgroundImage && tower.IsPremiumBackground) backgroundImage->sprite = premiumBackground;
        if (buyButton) {
            buyButton->onClick.RemoveAllListeners();
            buyButton->onClick.AddListener([this, shown] { PurchaseClickSignal.Invoke(*shown); });
        }
        buyPrice.InitValues(tower.BuyPrice, priceColor, priceFont);
    }

    // A damage of 12.34 reads "12.3", and a missing one reads "-", which differs from a known
    // damage of 0.
    const std::string damage = damageDealt ? engine::ui::FormatNumber(*damageDealt, "0.#") : "-";
    const std::string fireRate = FireRateText(tower.ReloadTime);
    SetText(damageStatText, damage);
    SetText(lockedDamageStatText, damage);
    SetText(fireRateStatText, fireRate);
    SetText(lockedFireRateStatText, fireRate);
    if (lvl == kSpecialLevel) {
        for (engine::ui::Text* text :
             {damageStatText, lockedDamageStatText, fireRateStatText, lockedFireRateStatText})
            SetColor(text, specialColor);
        // In the built template this list holds only the unlocked face's two icons, so the locked
        // face's icons keep their colours while its stat texts are tinted.
        for (engine::ui::Image* image : statsImages)
            SetColor(image, specialColor);
    }

    if (lockedBody) lockedBody->SetActive(locked);
    if (unlockedBody) unlockedBody->SetActive(!locked);
}

namespace {

using namespace popup_layout;

// The card and both of its bodies share this size, so the two faces cover the same area and either
// can replace the other.
constexpr glm::vec2 kCard{300.f, 620.f};
constexpr Color kCardBack{0.22f, 0.25f, 0.32f, 1.f};
constexpr Color kLockedBack{0.16f, 0.17f, 0.2f, 1.f};
constexpr Color kBuy{0.3f, 0.75f, 0.3f, 1.f};

// The pictures, texts and stats of one face of the card, written into the card's fields of that face
// (the locked face has its own copies).
struct Face {
    // These are references to the panel's pointer fields, so an assignment in BuildFace lands
    // directly in the panel. Callers fill them by position: swapping two of the same type still
    // compiles but puts a text or picture in the wrong field.
    engine::ui::Image *&icon, *&typeIcon, *&typeBack;
    engine::ui::Text *&level, *&description, *&damage, *&fireRate;
};

// Makes the same layout for either face; the texts start empty and wait for Init. Pass null for
// statsImages when the face's stat icons need not be tinted later.
void BuildFace(GameObject* body, Face f, std::vector<engine::ui::Image*>* statsImages) {
    auto* typeBack = Element("TypeBack", body, {0.5f, 1.f}, {90.f, 90.f}, {-95.f, -60.f});
    f.typeBack = &Fill(typeBack, {0.35f, 0.38f, 0.45f, 1.f});
    // A child of the type's back, so it is placed relative to that picture and moves with it.
    f.typeIcon = &Fill(Element("TypeIcon", typeBack, {0.5f, 0.5f}, {60.f, 60.f}), {0.9f, 0.9f, 0.9f, 1.f});
    f.icon = &Fill(Element("TowerIcon", body, {0.5f, 1.f}, {180.f, 180.f}, {0.f, -170.f}),
                   {0.7f, 0.7f, 0.75f, 1.f});
    f.level = &Label(body, "LevelText", "", 40.f, {260.f, 50.f}, {60.f, 250.f});
    f.description = &Label(body, "DescriptionText", "", 22.f, {280.f, 90.f}, {0.f, 0.f});
    auto& damageIcon = Fill(Element("DamageIcon", body, {0.5f, 0.5f}, {40.f, 40.f}, {-100.f, -80.f}),
                            {0.95f, 0.45f, 0.35f, 1.f});
    auto& rateIcon = Fill(Element("FireRateIcon", body, {0.5f, 0.5f}, {40.f, 40.f}, {40.f, -80.f}),
                          {0.95f, 0.85f, 0.35f, 1.f});
    // Replaces the whole list, so a second face built with the same vector would push out the
    // icons of the first.
    if (statsImages) *statsImages = {&damageIcon, &rateIcon};
    f.damage = &Label(body, "DamageStatText", "", 34.f, {90.f, 44.f}, {-40.f, -80.f});
    f.fireRate = &Label(body, "FireRateStatText", "", 34.f, {90.f, 44.f}, {100.f, -80.f});
}

// The price button at the bottom of a face: the caption, the currency icon and the amount.
engine::ui::Button& BuildPriceButton(GameObject* body, const char* name, const char* caption,
                                     CurrencyUIInfo& price) {
    auto& button = MakeButton(body, name, {260.f, 110.f}, {0.f, -240.f}, kBuy);
    GameObject* o = &button.gameObject();
    // Fills the widget fields of the price record, which Init later uses through InitValues. The
    // caption keeps the text given here, as Init sets no caption itself.
    price.TextOfButton = &Label(o, "Caption", caption, 34.f, {240.f, 44.f}, {0.f, 24.f});
    price.Icon =
        &Fill(Element("PriceIcon", o, {0.5f, 0.5f}, {40.f, 40.f}, {-50.f, -24.f}), {1.f, 0.85f, 0.2f, 1.f});
    price.AmountText = &Label(o, "PriceText", "", 36.f, {140.f, 44.f}, {30.f, -24.f});
    return button;
}

GameObject* BuildTowerPanel(GameObject* parent) {
    auto* card = Element("TowerPanel", parent, {0.5f, 0.5f}, kCard);
    auto& panel = card->AddComponent<TowerBuyPanel>();
    // This is the image that Init switches to premiumBackground, so it must be the card's own back
    // and not one inside a body.
    panel.backgroundImage = &Fill(card, kCardBack);
    panel.premiumBackground = "Sprites/UI/PremiumCardBack";

    auto* unlocked = Element("UnlockedBody", card, {0.5f, 0.5f}, kCard);
    BuildFace(unlocked,
              {panel.towerIconImage, panel.typeIconImage, panel.typeBackIconImage, panel.levelText,
               panel.descriptionText, panel.damageStatText, panel.fireRateStatText},
              &panel.statsImages);
    panel.buyButton = &BuildPriceButton(unlocked, "BuyButton", "BUY", panel.buyPrice);

    auto* locked = Element("LockedBody", card, {0.5f, 0.5f}, kCard);
    // The locked body has a full-size back of its own, apart from the card's backgroundImage.
    Fill(locked, kLockedBack);
    BuildFace(locked,
              {panel.lockedTowerIconImage, panel.lockedTypeIconImage, panel.lockedTypeBackIconImage,
               panel.lockedLevelText, panel.lockedDescriptionText, panel.lockedDamageStatText,
               panel.lockedFireRateStatText},
              nullptr);
    Label(locked, "UnlockLevelCaption", "Unlocks at level", 26.f, {200.f, 40.f}, {-30.f, -150.f});
    panel.unlockLevelText = &Label(locked, "UnlockLevelText", "", 34.f, {60.f, 40.f}, {105.f, -150.f});
    panel.unlockButton = &BuildPriceButton(locked, "UnlockButton", "UNLOCK", panel.unlockPrice);
    // Until Init chooses a face, the card shows the unlocked one, so the two never start out on
    // top of each other.
    locked->SetActive(false);
    // Init switches the faces through these two fields; left null, the built state would stay as
    // it is, with the unlocked face showing.
    panel.lockedBody = locked;
    panel.unlockedBody = unlocked;
    return card;
}

} // namespace

// Has to run before a card is requested by TemplatePath, because the builder is tied to that path
// only here.
void RegisterTowerBuyTemplates() {
    engine::Resources::RegisterTemplate(TowerBuyPanel::TemplatePath, BuildTowerPanel);
}
