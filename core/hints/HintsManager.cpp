/*
 * Connects the scene's hints to the shared signals and keeps the record of used show-once hints.
 * Inject must come before Init, which reads the save data. Activating a show-once hint raises a
 * signal that leads back here, where its id is stored.
 */
#include "core/hints/HintsManager.h"

#include <algorithm>

#include "core/hints/NavigationHint.h"
#include "core/options/HintsOptions.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"

void HintsManager::Inject(di::Injector& in) {
    options = in.TryGet<HintsOptions>();
    data = &in.Get<DataManager>();
    setHintDirection = &in.Get<SetHintDirectionSignal>();
    disableHintDirection = &in.Get<DisableHintDirectionSignal>();
    hintUsed = &in.Get<NavigationHintUsed>();
}

void HintsManager::Init() {
    if (options) {
        const auto& used = data->GetSaveInfo().ShowedOnceHints;
        for (NavigationHint* hint : options->Hints) {
            if (!hint) continue;
            if (hint->ShowOnce && std::find(used.begin(), used.end(), hint->id) != used.end()) {
                // Marks the hint as activated, so a chain walk reaching it stops there.
                hint->Skip();
                continue;
            }
            hint->setHintDirectionSignal = setHintDirection;
            hint->disableHintDirectionSignal = disableHintDirection;
            // Other hints keep a null here and so never report their use.
            if (hint->ShowOnce) hint->navigationHintUsed = hintUsed;
        }
    }
    onHintUsed = hintUsed->AddListener([this](const std::string& id) { SaveUsedHint(id); });
}

void HintsManager::SaveUsedHint(const std::string& id) {
    const auto& used = data->GetSaveInfo().ShowedOnceHints;
    // The lookup keeps an id from being added twice.
    if (std::find(used.begin(), used.end(), id) == used.end()) data->AddSavedShowedOnceHints(id);
}

NavigationHint* HintsManager::GetHintByType(HintType type) const {
    if (!options) return nullptr;
    for (NavigationHint* hint : options->Hints)
        if (hint && hint->HintType == type) return hint;
    return nullptr;
}
