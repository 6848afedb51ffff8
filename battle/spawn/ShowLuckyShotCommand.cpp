/*
 * Plays the lucky-shot effect on the hero, and does nothing if the hero or the prefabs are
 * unavailable.
 */
#include "battle/spawn/ShowLuckyShotCommand.h"

#include "battle/common/HeroTransform.h"
#include "core/debug/Debugger.h"
#include "core/options/CommonOptions.h"
#include "core/pools/IFx.h"
#include "core/prefabs/PrefabsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void ShowLuckyShotCommand::Inject(di::Injector& in) {
    commonOptions = in.TryGet<CommonOptions>();
    prefabs = in.TryGet<PrefabsManager>();
}

void ShowLuckyShotCommand::Execute() {
    engine::Transform* hero = HeroTransform(commonOptions);
    if (!prefabs || !hero) return;
    // Parented to the hero, so the effect moves along with him.
    auto* object = prefabs->LoadPrefab(Prefabs::LuckyShotFx).Instantiate(&hero->gameObject());
    if (!object) return;
    auto* fx = object->GetComponent<IFx>();
    if (!fx) {
        Debugger::LogError("ShowLuckyShotCommand -> Execute -> The lucky-shot template has no effect");
        // Without an effect to play, nothing here would end the instance, and it would stay
        // attached to the hero.
        engine::Destroy(object);
        return;
    }
    fx->PlayAndDestroyOnFinish();
}
