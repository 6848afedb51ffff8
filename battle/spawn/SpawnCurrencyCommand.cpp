#include "battle/spawn/SpawnCurrencyCommand.h"

#include "battle/currency/ICurrencyContainer.h"
#include "core/debug/Debugger.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/services/RandomService.h"
#include "di/Injector.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/SceneManager.h"

void SpawnCurrencyCommand::Inject(di::Injector& in) {
    enemyOptions = in.TryGet<EnemyOptions>();
    commonOptions = in.TryGet<CommonOptions>();
    prefabs = in.TryGet<PrefabsManager>();
    random = in.TryGet<RandomService>();
}

namespace {

// Piles are built under an inactive holder, so their components wake only once their values are set.
// One holder serves every pile (one is dropped at each kill): it stays empty, inactive and where it was
// made, at the root of the scene that takes new objects, and is made again when that scene changes or
// the holder is on its way out (its scene unloading).
engine::Handle<engine::GameObject> pileHolder;

engine::GameObject& PileHolder() {
    engine::Scene* scene = engine::Engine::Current().Scenes().SceneForNewObjects();
    engine::GameObject* holder = pileHolder.Get();
    if (!holder || holder->IsDestroyed() || holder->scene() != scene) {
        holder = engine::GameObject::Create("CurrencyContainerHolder", nullptr, false);
        pileHolder.Reset(holder);
    }
    return *holder;
}

} // namespace

void SpawnCurrencyCommand::Execute(const SpawnCurrencyModel& model) {
    if (!prefabs) return;
    // A pile of nothing would show no coins and could never be collected.
    if (model.Amount <= 0) return;
    auto* pile = prefabs->InstantiatePrefab(Prefabs::CurrencyContainer, &PileHolder());
    if (!pile) return;
    RandomService& dice = random ? *random : RandomService::Shared();
    auto& t = pile->transform();
    t.SetPosition(model.SpawnPosition);
    t.SetEulerAngles({0.f, dice.Range(0.f, 360.f), 0.f});
    const glm::vec3 p = t.position();
    t.SetPosition({p.x, enemyOptions ? enemyOptions->CurrencyPositionY : p.y, p.z});

    if (auto* container = pile->GetComponent<ICurrencyContainer>()) {
        container->SetType(model.Type);
        container->SetCurrencyAmount(model.Amount);
        container->SetIsTutorial(model.IsTutorial);
    } else {
        Debugger::LogError("SpawnCurrencyCommand -> Execute -> The pile template has no currency container");
    }
    t.SetParent(commonOptions ? commonOptions->CurrenciesContainer : nullptr, true);
}
