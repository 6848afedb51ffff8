// A currency pile on the ground as the spawn command sees it: which currency, how much, and whether the
// tutorial dropped it. Set before the pile is activated; the pile scatters its coins from these values.
#pragma once
#include "core/types/CurrencyType.h"

class ICurrencyContainer {
public:
    virtual ~ICurrencyContainer() = default;
    virtual CurrencyType Type() const = 0;
    virtual void SetType(CurrencyType value) = 0;
    virtual int CurrencyAmount() const = 0;
    virtual void SetCurrencyAmount(int value) = 0;
    virtual bool IsTutorial() const = 0;
    virtual void SetIsTutorial(bool value) = 0;
};
