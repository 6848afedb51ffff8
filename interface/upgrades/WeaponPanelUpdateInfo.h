// What a weapon card shows at one refresh, made fresh each time by the popup that owns the card.
#pragma once

struct WeaponPanelUpdateInfo {
    bool isLocked = false;
    bool isEnoughCurrency = false;
    bool isSelected = false;
    bool wasSelected = false;
    bool isPlusValueAsPercent = false;
    bool isBuyWithHard = false;
    int currentLevelNum = 0; // the weapon's saved level index
};
