// The navigation hints of the scene. Scene data lists them in order: {"id", "ShowOnce", "CanSkip",
// "HintType", "NextHint": the index of the hint that follows, "Target": the path of the object it points
// at}; each becomes an object under this one.
#pragma once
#include <vector>

#include "core/options/BaseOptions.h"

class NavigationHint;

class HintsOptions : public BaseOptions {
public:
    std::vector<NavigationHint*> Hints;

    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "HintsOptions"; }
    void ReadSceneData(const json::Json& s, const json::Reader& r) override;
};
