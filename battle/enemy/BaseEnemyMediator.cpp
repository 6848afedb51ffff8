/*
 * Connects one enemy view to the game-wide signals and the run's model. Registration initialises
 * the view before subscribing, so its first reset is over before a handler can run, and removal
 * drops the four connections. The kill-all handler does no bookkeeping itself: it calls the view's
 * ProcessDeath, whose death event comes back to ProcessDead and pays there.
 */
#include "battle/enemy/BaseEnemyMediator.h"

#include "battle/spawn/SpawnCurrencyModel.h"
#include "core/model/IGameModel.h"
#include "core/services/RandomService.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/Transform.h"

namespace {
constexpr float kSmallestPositive = 1.401298e-45f;
}

void BaseEnemyMediator::Inject(di::Injector& in) {
    model = in.TryGet<IGameModel>();
    random = in.TryGet<RandomService>();
    enemyDead = in.TryGet<EnemyDeadSignal>();
    killAllEnemies = in.TryGet<KillAllEnemiesSignal>();
    addPlayerXp = in.TryGet<AddPlayerXpSignal>();
    spawnCurrency = in.TryGet<SpawnCurrencySignal>();
    timeSpeedChanged = in.TryGet<TimeSpeedChangedSignal>();
}

void BaseEnemyMediator::OnRegister() {
    Enemy().Init();
    onDead = Enemy().OnDeadSignal.Connect([this](DamageSourceType source) { ProcessDead(source); });
    onAttackingStart = Enemy().OnAttackingStartSignal.Connect([this] { ProcessStartAttack(); });
    if (killAllEnemies) onKillAll = killAllEnemies->AddListener([this] { ProcessKillAll(); });
    if (timeSpeedChanged)
        onTimeSpeedChanged = timeSpeedChanged->AddListener([this] { ProcessTimeSpeedChanged(); });
}

void BaseEnemyMediator::OnRemove() {
    onDead = {};
    onAttackingStart = {};
    onKillAll = {};
    onTimeSpeedChanged = {};
}

void BaseEnemyMediator::ProcessStartAttack() {
    BaseEnemyView& view = Enemy();
    // A dead enemy must not enter the attackers' list, since its removal has already run.
    if (view.IsDead()) return;
    if (model) model->AttackingEnemies().AddOnce(static_cast<IEnemy*>(&view));
    view.PlayUniqueSound();
}

void BaseEnemyMediator::ProcessDead(DamageSourceType source) {
    BaseEnemyView& view = Enemy();
    if (model) model->AttackingEnemies().Remove(static_cast<IEnemy*>(&view));
    if (enemyDead) enemyDead->Dispatch(static_cast<IEnemy&>(view));
    view.StopUniqueSound();
    // A Camp death is the enemy's own blow-up, so it is delisted and announced but pays nothing.
    if (source == DamageSourceType::Camp) return;

    if (addPlayerXp) addPlayerXp->Dispatch(view.XpPoints());
    const glm::vec3 position = transform().position();
    if (spawnCurrency)
        spawnCurrency->Dispatch(
            SpawnCurrencyModel(CurrencyType::Soft, position, 2 * view.RewardAmountSoft(), false));

    if (view.HardDropChance() <= kSmallestPositive) return;
    RandomService& dice = random ? *random : RandomService::Shared();
    // A roll equal to the chance loses: with 0.05, a roll of 0.03 pays and 0.05 does not.
    if (dice.Value() >= view.HardDropChance()) return;
    const auto range = view.MinMaxRewardAmountHard();
    const int amount = dice.Range(range.min, range.max);
    if (spawnCurrency)
        spawnCurrency->Dispatch(SpawnCurrencyModel(CurrencyType::Hard, position, amount, false));
}

void BaseEnemyMediator::ProcessKillAll() {
    BaseEnemyView& view = Enemy();
    // Enemies not yet attacking are spared. The dead check matters because ProcessDeath has none,
    // and a second death would pay twice.
    if (view.IsAttacking() && !view.IsDead()) view.ProcessDeath(DamageSourceType::Tower);
}

void BaseEnemyMediator::ProcessTimeSpeedChanged() {
    Enemy().UpdateTimeSpeed();
}
