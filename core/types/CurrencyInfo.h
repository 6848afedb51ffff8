// A price or a grant as data.
#pragma once
#include "core/types/CurrencyType.h"

struct CurrencyInfo {
    CurrencyType Type = CurrencyType::Soft;
    int Amount = 0;
    bool DoSound = false;
};
