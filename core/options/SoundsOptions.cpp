/*
 * Binds the component in the injector and fills its tuning from the scene data, the list of sounds
 * going through the same Field call as the plain numbers and flags.
 */
#include "core/options/SoundsOptions.h"

#include "di/Injector.h"

using json::Field;

void SoundsOptions::OnBinding(di::Injector& binder) {
    binder.BindValue<SoundsOptions>(*this);
}

void SoundsOptions::ReadSceneData(const json::Json& s, const json::Reader& r) {
    Field(s, "CheckUpOnPause", CheckUpOnPause, r);
    Field(s, "PrintNameToConsole", PrintNameToConsole, r);
    Field(s, "SpatialBlend", SpatialBlend, r);
    Field(s, "MaxDistance", MaxDistance, r);
    Field(s, "TrackWinFadeOutTime", TrackWinFadeOutTime, r);
    Field(s, "TrackFadeOutTime", TrackFadeOutTime, r);
    Field(s, "TrackFadeInTime", TrackFadeInTime, r);
    Field(s, "Sounds", Sounds, r);
}
