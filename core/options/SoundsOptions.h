// Tuning of sounds and music, and the list of the game's sounds.
#pragma once
#include <vector>

#include "core/options/BaseOptions.h"
#include "core/sounds/SoundParameters.h"

class SoundsOptions : public BaseOptions {
public:
    bool CheckUpOnPause = false;
    bool PrintNameToConsole = false;
    float SpatialBlend = 1.f;
    int MaxDistance = 20;
    float TrackWinFadeOutTime = 2.f;
    float TrackFadeOutTime = 5.f;
    float TrackFadeInTime = 5.f;
    std::vector<SoundParameters> Sounds; // one entry per sound; the first entry of a type is used

    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "SoundsOptions"; }
    void ReadSceneData(const json::Json& s, const json::Reader& r) override;
};
