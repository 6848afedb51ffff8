#include "core/currency/CurrencyUIInfo.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

std::string CurrencyUIInfo::TypeSprite(CurrencyType type) {
    switch (type) {
    case CurrencyType::Soft:
        return "Sprites/Currency/Soft";
    case CurrencyType::Hard:
        return "Sprites/Currency/Hard";
    case CurrencyType::Ticket:
        return "Sprites/Currency/Ticket";
    }
    return {};
}

engine::ui::Color CurrencyUIInfo::TypeTint(CurrencyType type) {
    return type == CurrencyType::Hard     ? engine::ui::Color{0.35f, 0.9f, 0.55f, 1.f}
           : type == CurrencyType::Ticket ? engine::ui::Color{0.85f, 0.25f, 0.55f, 1.f}
                                          : engine::ui::Color{1.f, 0.82f, 0.2f, 1.f};
}

std::string CurrencyUIInfo::TypeSpriteSheet(CurrencyType type) {
    switch (type) {
    case CurrencyType::Soft:
        return "SoftCurrency";
    case CurrencyType::Hard:
        return "HardCurrency";
    case CurrencyType::Ticket:
        return "TicketCurrency";
    }
    return {};
}

void CurrencyUIInfo::RegisterSpriteSheetTints() {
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
