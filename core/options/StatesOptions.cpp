/*
 * Binds the component and reads two timing values from the scene data; the regions and material
 * infos are not read here.
 */
#include "core/options/StatesOptions.h"

#include "di/Injector.h"

using json::Field;

void StatesOptions::OnBinding(di::Injector& binder) {
    binder.BindValue<StatesOptions>(*this);
}

void StatesOptions::ReadSceneData(const json::Json& s, const json::Reader& r) {
    Field(s, "TowerPointShowingTime", TowerPointShowingTime, r);
    Field(s, "TowerPointShowingDelay", TowerPointShowingDelay, r);
}
