// The press animation of buttons.
#pragma once
#include "core/options/BaseOptions.h"

// Both values are zero until set. SectionName is the key under "Options" in the scene data, so
// changing it cuts the component off from its values.
class ButtonOptions : public BaseOptions {
public:
    float scalingValue = 0.f;
    float scalingTime = 0.f;
    float ScalingValue() const { return scalingValue; }
    float ScalingTime() const { return scalingTime; }

    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "ButtonOptions"; }
    void ReadSceneData(const json::Json& s, const json::Reader& r) override;
};
