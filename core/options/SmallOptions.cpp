// The option components that only bind themselves (and the button tuning).
#include "core/options/ButtonOptions.h"
#include "core/options/CharacterPhrasesOptions.h"
#include "core/options/HintsOptions.h"
#include "di/Injector.h"

void HintsOptions::OnBinding(di::Injector& binder) {
    binder.BindValue<HintsOptions>(*this);
}

void ButtonOptions::OnBinding(di::Injector& binder) {
    binder.BindValue<ButtonOptions>(*this);
}

void ButtonOptions::ReadSceneData(const json::Json& s, const json::Reader& r) {
    json::Field(s, "scalingValue", scalingValue, r);
    json::Field(s, "scalingTime", scalingTime, r);
}

void CharacterPhrasesOptions::OnBinding(di::Injector& binder) {
    binder.BindValue<CharacterPhrasesOptions>(*this);
}
