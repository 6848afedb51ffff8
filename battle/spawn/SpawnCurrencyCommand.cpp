#include "battle/spawn/SpawnCurrencyCommand.h"

#include "battle/currency/ICurrencyContainer.h"
#include "core/debug/Debugger.h"
#include "core/options/CommonOptions.h"
#include "core/options/EnemyOptions.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/services/RandomService.h"
#include "di/Injector.h"
#include "engine/GameObject.h"

void SpawnCurrencyCommand::Inject(di::Injector& in) {
    enemyOptions = in.TryGet<EnemyOptions>();
    commonOptions = in.TryGet<CommonOptions>();
    prefabs = in.TryGet<PrefabsManager>();
    random = in.TryGet<RandomService>();
}

void SpawnCurrencyCommand::Execute(const SpawnCurrencyModel& model) {
    if (!prefabs) return;
    // A pile of nothing would show no coins and could never be collected.
    if (model.Amount <= 0) return;
    // Built under an inactive holder, so the pile's components wake only once its values are set.
    auto* holder = engine::GameObject::Create("CurrencyContainerHolder", nullptr, false);
    auto* pile = prefabs->InstantiatePrefab(Prefabs::CurrencyContainer, holder);
    if (!pile) {
        engine::Destroy(holder);
        return;
    }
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
    engine::Destroy(holder);
}
