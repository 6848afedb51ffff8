// A price as a card shows it: the currency's icon, the amount and the caption of the button that pays.
#pragma once
#include <string>

#include "core/types/CurrencyInfo.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

struct CurrencyUIInfo {
    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* AmountText = nullptr;
    engine::ui::Text* TextOfButton = nullptr;

    // The sprite of each currency, by its type.
    static std::string TypeSprite(CurrencyType type);
    // The tint the drawer shows for a currency's icon while no sprite sheet is loaded.
    static engine::ui::Color TypeTint(CurrencyType type);
    // The sprite sheet of a currency's icon inside a text ("<sprite index=0>"); the texts that show an
    // amount of that currency name it. RegisterSpriteSheetTints gives each sheet its currency's tint.
    static std::string TypeSpriteSheet(CurrencyType type);
    static void RegisterSpriteSheetTints();

    void InitValues(const CurrencyInfo& info);
    // Then the colour and font on both texts.
    void InitValues(const CurrencyInfo& info, engine::ui::Color color, const std::string& font);
};
