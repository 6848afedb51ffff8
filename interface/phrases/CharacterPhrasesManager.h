// Decides which speech bubble shows: a queue of at most two phrases (the one showing and the one waiting),
// where a higher priority displaces the one showing, an equal or lower one takes the waiting place, and a
// phrase that may show once is remembered in the saved data when it starts to show. Its display routine
// runs on the shared routine runner for the life of the context.
#pragma once
#include <vector>

#include "engine/Routine.h"

namespace di {
class Injector;
}
struct PhraseEvent;
class CharacterPhrasesOptions;
class CoroutineExecutor;
class DataManager;
class RemoteConfigOptions;
class SoundsManager;

class CharacterPhrasesManager {
public:
    static constexpr std::size_t MaxQueued = 2;

    void Inject(di::Injector& in);
    void Init();
    void DispatchEvent(PhraseEvent& phrase);

    PhraseEvent* CurrentEvent = nullptr;
    std::vector<PhraseEvent*> EventsQueue;
    // Seconds the current phrase has shown (game time).
    float ShowingTime() const { return showingTime; }

private:
    engine::Routine DisplayRoutine();
    engine::Routine ChangeRoutine();

    CharacterPhrasesOptions* options = nullptr;
    CoroutineExecutor* executor = nullptr;
    DataManager* dataManager = nullptr;
    RemoteConfigOptions* remoteConfig = nullptr;
    SoundsManager* sounds = nullptr;
    float showingTime = 0.f;
    bool started = false;
};
