// The navigation hints of the hint chain (set by the scene builder).
#pragma once
#include <vector>

#include "core/options/BaseOptions.h"

class NavigationHint;

class HintsOptions : public BaseOptions {
public:
    std::vector<NavigationHint*> Hints;

    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "HintsOptions"; }
};
