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

void CurrencyUIInfo::InitValues(const CurrencyInfo& info) {
    if (Icon) Icon->sprite = TypeSprite(info.Type);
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
