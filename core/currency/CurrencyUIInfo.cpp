/*
 * Fills a price's widgets from a currency type and an amount. The sprite path and the sheet name
 * both grow from one art name per currency, so they stay in step, while the tint is chosen
 * separately. A widget pointer left null is skipped.
 */
#include "core/currency/CurrencyUIInfo.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace {

// The name the currency's art goes by: its sprite is "Sprites/Currency/<name>", its sheet "<name>Currency".
const char* ArtName(CurrencyType type) {
    switch (type) {
    case CurrencyType::Soft:
        return "Soft";
    case CurrencyType::Hard:
        return "Hard";
    case CurrencyType::Ticket:
        return "Ticket";
    }
    // A value outside the three cases ends here; both callers turn the null into an empty string,
    // since a std::string must not be built from null.
    return nullptr;
}

} // namespace

std::string CurrencyUIInfo::TypeSprite(CurrencyType type) {
    const char* name = ArtName(type);
    return name ? std::string("Sprites/Currency/") + name : std::string();
}

engine::ui::Color CurrencyUIInfo::TypeTint(CurrencyType type) {
    // Any type other than Hard and Ticket falls through to the yellow of Soft.
    return type == CurrencyType::Hard     ? engine::ui::Color{0.35f, 0.9f, 0.55f, 1.f}
           : type == CurrencyType::Ticket ? engine::ui::Color{0.85f, 0.25f, 0.55f, 1.f}
                                          : engine::ui::Color{1.f, 0.82f, 0.2f, 1.f};
}

std::string CurrencyUIInfo::TypeSpriteSheet(CurrencyType type) {
    const char* name = ArtName(type);
    return name ? std::string(name) + "Currency" : std::string();
}

void CurrencyUIInfo::RegisterSpriteSheetTints() {
    // A new currency has to join this list as well as ArtName, or its sheet gets no tint here.
    for (CurrencyType type : {CurrencyType::Soft, CurrencyType::Hard, CurrencyType::Ticket})
        engine::ui::Text::SetSpriteAssetTint(TypeSpriteSheet(type), TypeTint(type));
}

void CurrencyUIInfo::InitValues(const CurrencyInfo& info) {
    if (Icon) {
        Icon->sprite = TypeSprite(info.Type);
        Icon->color = TypeTint(info.Type);
    }
    if (AmountText) AmountText->text = std::to_string(info.Amount);
}

void CurrencyUIInfo::InitValues(const CurrencyInfo& info, engine::ui::Color color, const std::string& font) {
    InitValues(info);
    for (engine::ui::Text* text : {AmountText, TextOfButton})
        if (text) {
            text->color = color;
            text->font = font;
        }
}
