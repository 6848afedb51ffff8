/*
 * Applies a configuration record to the enemy region with the same id, and switches on the start
 * objects once the loading scene has gone. A record must first find its region and a first-wave
 * container; then reward and multipliers are written, the placed enemies replaced and the
 * barracks' stages overwritten. The helpers choose a placed figure for an enemy type, copy
 * overriding values and take objects out of the hierarchy. The scene half is guarded by a flag, so
 * it acts once, and shares no data with the record half.
 */
#include "battle/states/RemoteInitializator.h"

#include "battle/barracks/EnemyBarrackView.h"
#include "battle/states/EnemiesStateView.h"
#include "battle/states/FakeEnemy.h"
#include "core/debug/Debugger.h"
#include "core/levels/SceneLoader.h"
#include "core/levels/StateRemoteInfo.h"
#include "core/prefabs/FakeEnemyType.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

// A type without a case of its own stands in the Default look. Just the look falls back:
// InitRemoteStateInfo afterwards writes the record's real type into the FakeEnemy.
FakeEnemyType PlacedTypeOf(EnemyType type) {
    switch (type) {
    case EnemyType::Default: return FakeEnemyType::Default;
    case EnemyType::Lvl_2: return FakeEnemyType::Lvl_2;
    case EnemyType::Lvl_3: return FakeEnemyType::Lvl_3;
    case EnemyType::Lvl_4: return FakeEnemyType::Lvl_4;
    case EnemyType::Lvl_5: return FakeEnemyType::Lvl_5;
    case EnemyType::Spider_Lvl_1: return FakeEnemyType::Spider_Lvl_1;
    case EnemyType::Spider_Lvl_2: return FakeEnemyType::Spider_Lvl_2;
    case EnemyType::Kami: return FakeEnemyType::Kami;
    default: return FakeEnemyType::Default;
    }
}

void ApplyOverrides(FakeEnemy& fake, const FakeEnemyRemoteInfo& info) {
    fake.HitPoints = info.HitPoints;
    fake.XpPoints = info.XpPoints;
    fake.DamageAmount = info.DamageAmount;
    fake.DamageHitRadius = info.DamageHitRadius;
    fake.RewardAmount = info.RewardAmount;
    fake.HardDropChances = info.HardDropChances;
    fake.MinMaxHardAmount = {info.MinMaxHardAmount.X, info.MinMaxHardAmount.Y};
    fake.AttackDistance = info.AttackDistance;
    fake.PlayerAttackDamage = info.PlayerAttackDamage;
    fake.MinMaxMovingSpeed = MinMaxFloat(info.MinMaxMovingSpeed.X, info.MinMaxMovingSpeed.Y);
    fake.UnfollowDistance = info.UnfollowDistance;
}

// Out of the wave at once (the region counts its placed enemies when it starts), destroyed at the end of
// the frame.
void RemoveNow(engine::GameObject& object) {
    object.SetActive(false);
    object.transform().SetParent(nullptr);
    engine::Destroy(&object);
}

} // namespace

void RemoteInitializator::Awake() {
    // The connection is kept in a member so that OnDestroy can cut it; the lambda holds a bare
    // this and must not outlive the component.
    onSceneUnloaded = engine::Engine::Current().Scenes().sceneUnloaded.Connect(
        [this](engine::Scene& scene) {
            // Only the loader's own unload starts the game, not a loading scene torn down at shutdown.
            if (SceneLoader::LastLoadingFinished) ProcessSceneUnloaded(scene.name());
        });
}

void RemoteInitializator::OnDestroy() { onSceneUnloaded.Disconnect(); }

void RemoteInitializator::InitRemoteStateInfo(const StateRemoteInfo& info) {
    EnemiesStateView* region = nullptr;
    for (EnemiesStateView* candidate : enemyStates)
        if (candidate && candidate->id == info.Id) {
            region = candidate;
            break;
        }
    if (!region) {
        Debugger::LogError("RemoteInitializator -> No remote state data for Id: " + info.Id);
        return;
    }
    // Checked before the first write, so a skipped record leaves the region as the scene made it
    // and is not counted in applied.
    if (region->attackWaveObjects.empty() || !region->attackWaveObjects.front()) {
        Debugger::LogError("RemoteInitializator -> No wave objects in state: " + info.Id + "; record skipped");
        return;
    }
    region->winRewardAmount = info.WinReward;
    region->SetEnemyHpMultiplier(info.HpMultiplier); // a value not above 0 is named and taken as 1
    region->SetEnemySpeedMultiplier(info.SpeedMultiplier);
    ++applied;
    // The loop below runs from the last child down because RemoveNow detaches each one: going up,
    // removing child 0 would move child 1 into its place and it would be skipped.
    engine::GameObject* firstWave = region->attackWaveObjects.front();
    // The record's placed enemies are the region's placed enemies: those the scene put there go.
    for (int i = firstWave->transform().childCount() - 1; i >= 0; --i) RemoveNow(firstWave->transform().GetChild(i)->gameObject());
    for (const FakeEnemyRemoteInfo& enemy : info.FirstWaveEnemies) {
        const FakeEnemyType placedType = PlacedTypeOf(enemy.Type);
        // The enum's description is the path under which RegisterFakeEnemyTemplates registered the
        // figure, so both sides must keep using it.
        auto* object = engine::Resources::Instantiate(EnumHelper::ToDescription(placedType), firstWave);
        if (!object) {
            Debugger::LogError("RemoteInitializator -> No placed-enemy template for: " + EnumHelper::ToName(placedType));
            continue;
        }
        object->transform().SetPosition({enemy.Position.X, enemy.Position.Y, enemy.Position.Z});
        object->transform().SetEulerAngles({enemy.Rotation.X, enemy.Rotation.Y, enemy.Rotation.Z});
        auto* fake = object->GetComponent<FakeEnemy>();
        if (!fake) {
            // A figure nobody would ever release: it goes again.
            Debugger::LogError("RemoteInitializator -> No fake enemy script on prefab: " + EnumHelper::ToName(enemy.Type));
            RemoveNow(*object);
            continue;
        }
        // Overwrites the type the template set, which differs when PlacedTypeOf fell back to
        // Default.
        fake->Type = enemy.Type;
        fake->OverrideValues = enemy.OverrideValues;
        if (enemy.OverrideValues) ApplyOverrides(*fake, enemy);
    }

    if (region->attackWaveObjects.size() < 2) return;
    // Counts barracks, not wave objects, so a container without an EnemyBarrackView uses up no
    // record. With a container, barrack A and barrack B, records 0 and 1 go to A and B; with one
    // record, B keeps its scene values.
    std::size_t barrackIndex = 0;
    for (engine::GameObject* wave : region->attackWaveObjects) {
        auto* barrack = wave ? wave->GetComponent<EnemyBarrackView>() : nullptr;
        if (!barrack) continue;
        if (barrackIndex >= info.StateBarracks.size()) break;
        const BarrackRemoteInfo& data = info.StateBarracks[barrackIndex++];
        barrack->startDelay = data.StartDelay;
        // Stages are replaced, not added to: a record with no stages leaves the barrack with none.
        barrack->spawnStages.clear();
        for (const RemoteSpawnStage& stage : data.SpawnStages)
            barrack->spawnStages.push_back(
                {stage.Type, stage.Count, stage.SpawnRate, stage.IsFlagDefenders, stage.SpawnFirstWithoutDelay});
    }
}

void RemoteInitializator::ProcessSceneUnloaded(std::string_view sceneName) {
    if (sceneName != "LoadingScene" || activated) return;
    onSceneUnloaded.Disconnect();
    activated = true;
    for (engine::GameObject* object : initActivatingObjects)
        if (object) object->SetActive(true);
}
