#include "battle/spawn/ShowLuckyShotCommand.h"

#include "battle/common/BattleOptions.h"
#include "battle/fx/IFx.h"
#include "core/debug/Debugger.h"
#include "core/prefabs/PrefabsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void ShowLuckyShotCommand::Inject(di::Injector& in) {
    options = in.TryGet<BattleOptions>();
    prefabs = in.TryGet<PrefabsManager>();
}

void ShowLuckyShotCommand::Execute() {
    if (!prefabs || !options || !options->PlayerTransform) return;
    auto* object =
        prefabs->LoadPrefab(Prefabs::LuckyShotFx).Instantiate(&options->PlayerTransform->gameObject());
    if (!object) return;
    auto* fx = object->GetComponent<IFx>();
    if (!fx) {
        Debugger::LogError("ShowLuckyShotCommand -> Execute -> The lucky-shot template has no effect");
        engine::Destroy(object);
        return;
    }
    fx->PlayAndDestroyOnFinish();
}
