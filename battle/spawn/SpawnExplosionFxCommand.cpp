/*
 * Instantiates the explosion prefab under the model's container, or with no parent when there is
 * none, then moves it to the requested point; without a prefabs manager it does nothing.
 */
#include "battle/spawn/SpawnExplosionFxCommand.h"

#include "core/prefabs/PrefabsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void SpawnExplosionFxCommand::Inject(di::Injector& in) {
    prefabs = in.TryGet<PrefabsManager>();
}

void SpawnExplosionFxCommand::Execute(const SpawnExplosionFxModel& model) {
    if (!prefabs) return;
    auto* parent = model.SpawnContainer ? &model.SpawnContainer->gameObject() : nullptr;
    if (auto* object = prefabs->LoadPrefab(Prefabs::ExplosionFx).Instantiate(parent))
        object->transform().SetPosition(model.SpawnPosition);
}
