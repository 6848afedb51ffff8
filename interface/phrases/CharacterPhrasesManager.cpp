/*
 * Shows phrases one at a time, by priority. DispatchEvent only edits the queue, while one endless
 * coroutine started by Init compares the queue's front with CurrentEvent and changes the panel
 * when they differ or the time runs out. The queue stores addresses, so a dispatched PhraseEvent
 * has to outlive its place in it.
 */
#include "interface/phrases/CharacterPhrasesManager.h"

#include <algorithm>
#include <string>

#include "core/debug/Debugger.h"
#include "core/options/CharacterPhrasesOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/services/CoroutineExecutor.h"
#include "core/sounds/SoundsManager.h"
#include "di/Injector.h"
#include "engine/Time.h"
#include "interface/phrases/CharacterPhrasesPanel.h"
#include "interface/phrases/PhraseEvent.h"

void CharacterPhrasesManager::Inject(di::Injector& in) {
    // May be null; ChangeRoutine then runs the queue without a panel.
    options = in.TryGet<CharacterPhrasesOptions>();
    executor = &in.Get<CoroutineExecutor>();
    dataManager = &in.Get<DataManager>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    sounds = &in.Get<SoundsManager>();
}

void CharacterPhrasesManager::Init() {
    // A second routine would add deltaTime twice a frame and halve the showing times.
    if (started) return;
    started = true;
    executor->StartCoroutine(DisplayRoutine());
}

void CharacterPhrasesManager::DispatchEvent(PhraseEvent& phrase) {
    if (phrase.ShowOnce) {
        const auto& shown = dataManager->GetSaveInfo().ShowedOncePhrasesIds;
        if (std::find(shown.begin(), shown.end(), phrase.Id) != shown.end()) return;
    }
    if (!CurrentEvent) {
        // Offers of one frame queue up before the first shows; the waiting place keeps the latest.
        if (EventsQueue.size() < MaxQueued)
            EventsQueue.push_back(&phrase);
        else
            EventsQueue.back() = &phrase;
        return;
    }
    // Equal priority doesn't interrupt: with a 5 on show, another 5 waits and a 6 takes its place.
    if (CurrentEvent->Priority >= phrase.Priority) {
        if (EventsQueue.size() == 1 || EventsQueue.size() == 2) {
            // The current phrase stays first; the one waiting after it is this one.
            EventsQueue.resize(2);
            EventsQueue[1] = &phrase;
        } else
            Debugger::LogError("CharacterPhrasesManager -> DispatchEvent -> Events in queue: " +
                               std::to_string(EventsQueue.size()));
        return;
    }
    if (EventsQueue.empty() || EventsQueue.front() != CurrentEvent) {
        Debugger::LogError("CharacterPhrasesManager -> DispatchEvent -> CurrentEvent != EventsQueue[0]. "
                           "Potentially problem");
        return;
    }
    // Both the current phrase and any waiting one are dropped; DisplayRoutine sees the new front
    // and makes the change.
    EventsQueue.clear();
    EventsQueue.push_back(&phrase);
}

engine::Routine CharacterPhrasesManager::DisplayRoutine() {
    while (true) {
        if (!CurrentEvent && !EventsQueue.empty()) {
            co_await ChangeRoutine();
            showingTime = 0.f;
            continue;
        }
        if (!CurrentEvent) {
            co_await engine::NextFrame{};
            continue;
        }
        if (EventsQueue.empty() || EventsQueue.front() != CurrentEvent) {
            // Displaced by a higher priority.
            co_await ChangeRoutine();
            showingTime = 0.f;
            continue;
        }
        showingTime += engine::Time::deltaTime;
        // With durations of 2 and 5, a lone phrase stays 5 seconds, but one with another waiting
        // leaves once past 2, so a phrase offered at second 3 ends it on the next check.
        const float limit =
            EventsQueue.size() > 1 ? CurrentEvent->MinMaxDuration.x : CurrentEvent->MinMaxDuration.y;
        if (showingTime > limit) {
            EventsQueue.erase(EventsQueue.begin());
            CurrentEvent = nullptr;
            co_await ChangeRoutine();
            showingTime = 0.f;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine CharacterPhrasesManager::ChangeRoutine() {
    CharacterPhrasesPanel* panel = options ? options->PhrasesPanel : nullptr;
    if (panel) co_await panel->Hide();
    CurrentEvent = nullptr;
    if (EventsQueue.empty()) co_return;
    // The front is read only after the hide has finished, so a phrase queued into an empty queue
    // meanwhile is still picked up.
    CurrentEvent = EventsQueue.front();
    // Recorded when the phrase is shown, not when it is offered, so one dropped from the queue can
    // be offered again.
    if (CurrentEvent->ShowOnce) {
        const auto& shown = dataManager->GetSaveInfo().ShowedOncePhrasesIds;
        if (std::find(shown.begin(), shown.end(), CurrentEvent->Id) == shown.end())
            dataManager->AddSavedShowedOncePhrase(CurrentEvent->Id);
    }
    if (panel) co_await panel->Show(CurrentEvent->Text, *sounds);
}
