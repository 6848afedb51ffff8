// The speech-bubble options; their fields join with the speech bubbles.
#pragma once
#include "core/options/BaseOptions.h"

class CharacterPhrasesOptions : public BaseOptions {
public:
    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "CharacterPhrasesOptions"; }
};
