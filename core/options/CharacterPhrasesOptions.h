// The speech-bubble options: the trigger families placed in the scene and the panel the phrases show in.
// Once bound, on the next frame, it switches the families on when the remote flag allows speech bubbles,
// and off again when it goes.
#pragma once
#include <vector>

#include "core/options/BaseOptions.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

// A family of speech-bubble triggers, as the options switch it on and off (the interface implements it).
class IPhraseEventsFamily : public engine::Component {
public:
    virtual void Init(di::Injector& binder) = 0;
    virtual void Reset() = 0;
};

class CharacterPhrasesPanel;

class CharacterPhrasesOptions : public BaseOptions {
public:
    // Scene references, set by the scene builder.
    std::vector<IPhraseEventsFamily*> PhraseEvents;
    CharacterPhrasesPanel* PhrasesPanel = nullptr;

    void OnBinding(di::Injector& binder) override;
    const char* SectionName() const override { return "CharacterPhrasesOptions"; }
    void OnDestroy() override;
    bool IsInited() const { return isInited; }
    // The switching on; runs by itself on the frame after binding.
    void SwitchOn();

private:
    engine::Routine SwitchOnNextFrame();
    di::Injector* binder = nullptr;
    bool isInited = false;
    std::vector<engine::Handle<IPhraseEventsFamily>> listening; // a family may go before the options
};
