/*
 * Adds experience to the saved total and reacts to a change of level. The level is read before and
 * after the addition; when the two differ, the command logs the event, plays the effect and sound
 * and looks for a weapon to offer. The update signal goes out last, with or without a level
 * change, but not when there is no save.
 */
#include "core/progress/AddPlayerXpCommand.h"

#include <algorithm>

#include "core/analytics/EventsManager.h"
#include "core/balance/WeaponInfo.h"
#include "core/debug/Debugger.h"
#include "core/model/IPlayer.h"
#include "core/options/CommonOptions.h"
#include "core/options/PlayerOptions.h"
#include "core/pools/IFx.h"
#include "core/prefabs/Prefabs.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/sounds/SoundsManager.h"
#include "core/stats/StatsHelper.h"
#include "core/views/ViewsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void AddPlayerXpCommand::Inject(di::Injector& in) {
    data = &in.Get<DataManager>();
    prefabs = &in.Get<PrefabsManager>();
    // This and playerOptions may be null; each is tested before use, and only the effect or the
    // weapon offer is skipped without it.
    common = in.TryGet<CommonOptions>();
    events = &in.Get<EventsManager>();
    playerOptions = in.TryGet<PlayerOptions>();
    views = &in.Get<ViewsManager>();
    stats = &in.Get<StatsHelper>();
    sounds = &in.Get<SoundsManager>();
    playerXpUpdated = &in.Get<PlayerXpUpdatedSignal>();
}

void AddPlayerXpCommand::Execute(float amount) {
    if (!data->HasSaveInfo()) {
        Debugger::LogError("AddPlayerXpCommand -> Execute -> No saved data");
        return;
    }
    // Read before the total changes, or the comparison below would find no difference.
    const int oldLevel = stats->GetCurrentPlayerXpLevel();
    data->GetSaveInfo().PlayerXp += amount;
    data->MarkUnsavedChange(); // stored by the next write, or at the latest when the game stops
    const int newLevel = stats->GetCurrentPlayerXpLevel();
    if (newLevel != oldLevel) {
        events->LogPlayerLevelup();
        PlayLevelUpFx();
        sounds->PlayByType(SoundType::PlayerLevelUp);
        CheckNewWeapon(newLevel);
    }
    playerXpUpdated->Dispatch();
}

void AddPlayerXpCommand::PlayLevelUpFx() {
    engine::GameObject* hero = common && common->Player ? &common->Player->Transform().gameObject() : nullptr;
    if (!hero) return;
    auto* object = prefabs->InstantiatePrefab(Prefabs::PlayerLevelUpFx, hero);
    if (!object) return;
    // An object without IFx has nothing here to end it and would stay attached to the hero, so it
    // is destroyed instead.
    if (auto* fx = object->GetComponent<IFx>())
        fx->PlayAndDestroyOnFinish();
    else
        engine::Destroy(object);
}

void AddPlayerXpCommand::CheckNewWeapon(int level) {
    if (!playerOptions) return;
    const auto& saved = data->GetSaveInfo().SavedWeaponInfos;
    // Without a saved weapon list nothing counts as owned.
    auto owned = [&](const WeaponInfo& w) {
        return saved &&
               std::any_of(saved->begin(), saved->end(), [&](const auto& s) { return s.Id == w.Id; });
    };
    // The offer looks one level ahead: on reaching level 3, the first listed weapon with unlock
    // level 4 that the save does not hold is shown. The return limits it to one popup.
    for (WeaponInfo* weapon : playerOptions->Weapons) {
        if (!weapon || weapon->UnlockLevel() != level + 1 || owned(*weapon)) continue;
        views->ShowDialogPopup(SceneViewType::NewWeaponPopup, static_cast<const WeaponInfo*>(weapon));
        return;
    }
}
