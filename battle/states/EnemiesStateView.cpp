#include "battle/states/EnemiesStateView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/analytics/EventsManager.h"
#include "battle/flag/StateFlag.h"
#include "battle/states/FakeEnemy.h"
#include "core/debug/Debugger.h"
#include "core/model/IEnemy.h"
#include "core/pools/EnemiesPool.h"
#include "core/services/RandomService.h"
#include "core/signals/Signals.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "tween/Tweens.h"

namespace {

constexpr float kSmallestPositiveFloat = 1.401298e-45f;

void SetActive(engine::Transform* t, bool value) {
    if (t) t->gameObject().SetActive(value);
}

// Grows an object from nothing to its own size.
void GrowIn(engine::GameObject& object, float time, float delay, tween::Ease ease) {
    auto& t = object.transform();
    // Read before the scale is zeroed, and from x only, so the object ends up with a uniform
    // scale. A call made while it is still growing would take the partial size as the final one.
    float size = t.localScale().x;
    t.SetLocalScale(glm::vec3(0.f));
    // Activated at zero scale, so it does not flash at full size during the delay.
    object.SetActive(true);
    tween::Scale(t, size, time).SetEase(ease).SetDelay(delay);
}

} // namespace

namespace {
float CheckedMultiplier(float value, const std::string& region, const char* name) {
    // NaN fails the first test and infinity the second, so both become 1, as do 0 and -2.
    if (value > 0.f && std::isfinite(value)) return value;
    Debugger::LogError("EnemiesStateView -> region " + region + " -> " + name + " must be above 0, not " +
                       std::to_string(value) + "; using 1");
    return 1.f;
}
} // namespace

void EnemiesStateView::SetEnemySpeedMultiplier(float value) {
    enemySpeedMultiplier = CheckedMultiplier(value, id, "enemySpeedMultiplier");
}

void EnemiesStateView::SetEnemyHpMultiplier(float value) {
    enemyHpMultiplier = CheckedMultiplier(value, id, "enemyHpMultiplier");
}

void EnemiesStateView::Inject(di::Injector& in) {
    waveStarted = in.TryGet<WaveStartedSignal>();
    enemiesPool = in.TryGet<EnemiesPool>();
    statesManager = in.TryGet<StatesManager>();
    events = in.TryGet<EventsManager>();
}

void EnemiesStateView::OnAwake() {
    // The flag and the attackers' container are read by every wave; a region built without them gets
    // empty stand-ins, so it stays playable and the fault is named.
    if (!flag) {
        Debugger::LogError("EnemiesStateView -> Awake -> No flag in region " + id);
        flag = &engine::GameObject::Create("Flag", &gameObject())->AddComponent<StateFlag>();
    }
    if (!attackingEnemiesContainer) {
        Debugger::LogError("EnemiesStateView -> Awake -> No attacking enemies container in region " + id);
        attackingEnemiesContainer =
            &engine::GameObject::Create("AttackingEnemies", &gameObject())->transform();
    }
    // Read after the block above, which guarantees that a flag exists.
    statePosition = flag->transform().position();
    // Nulls are erased so later loops can dereference entries unchecked. This also closes gaps:
    // waves A, null, B become A, B, and done-wave counts apply to that shorter list.
    std::erase(attackWaveObjects, nullptr);
    std::erase(towerPoints, nullptr);
    std::erase(winHidingObjects, nullptr);
    std::erase(winShowingObjects, nullptr);
    for (auto* point : towerPoints)
        point->SetActive(false);
    for (auto* object : winShowingObjects)
        object->SetActive(false);
}

void EnemiesStateView::Init() {
    engine::Transform* props = statesManager ? statesManager->PropsContainer() : nullptr;
    // With 5 props children, orders 0 to 4 find one; for other orders stateProps is left as it
    // was.
    if (props && props->childCount() > order && order >= 0) stateProps = props->GetChild(order);
}

void EnemiesStateView::InitEnemies() {
    defenceEnemies.clear();
    attackingFakeEnemies.clear();
    if (defenceEnemiesContainer)
        for (int i = 0; i < defenceEnemiesContainer->childCount(); ++i)
            if (auto* fake = defenceEnemiesContainer->GetChild(i)->gameObject().GetComponent<FakeEnemy>())
                defenceEnemies.push_back(fake);
    if (firstWaveContainer)
        for (int i = 0; i < firstWaveContainer->childCount(); ++i) {
            auto& child = firstWaveContainer->GetChild(i)->gameObject();
            if (auto* fake = child.GetComponent<FakeEnemy>())
                attackingFakeEnemies.push_back(fake);
            else
                Debugger::LogError("EnemiesStateView -> InitEnemies -> No FakeEnemy on " + child.name());
        }
    if (attackPosition) {
        const glm::vec3 target = attackPosition->position();
        // The nearest comes first, and PlaceFirstWave hands out growing delays in this order, so
        // distances 5, 2, 9 leave as 2, 5, 9. The stable sort keeps equal distances in child
        // order.
        std::stable_sort(attackingFakeEnemies.begin(), attackingFakeEnemies.end(),
                         [&](FakeEnemy* a, FakeEnemy* b) {
                             return glm::distance(a->transform().position(), target) <
                                    glm::distance(b->transform().position(), target);
                         });
    }
}

void EnemiesStateView::SetAsPartlyDoneState(int doneWavesCount) {
    // With 3 waves, a count of 5 becomes 3 and -1 becomes 0, so the loop stays inside the list.
    // Done waves are counted from the front.
    int n = std::clamp(doneWavesCount, 0, static_cast<int>(attackWaveObjects.size()));
    for (int i = 0; i < n; ++i)
        attackWaveObjects[i]->SetActive(false);
}

// Restores the look of a won region without playing it out: the colour and scale changes get a
// time of 0.
void EnemiesStateView::SetAsCapturedState() {
    ChangeToWinFloorMaterial(0.f);
    if (flag) flag->SetCaptured();
    // The same drop that MoveGatesDown spreads over time, made here in one step.
    if (attackGates) attackGates->Translate(glm::vec3(0.f, -gatesMovingOffsetY, 0.f));
    SetActive(attackingEnemiesContainer, false);
    SetActive(defenceEnemiesContainer, false);
    if (borderRenderer) borderRenderer->gameObject().SetActive(false);
    for (auto* point : towerPoints)
        point->SetActive(true);
    for (auto* wave : attackWaveObjects)
        wave->SetActive(false);
    ShowWinObjects(0.f);
    HideEnemyObjects(0.f);
}

void EnemiesStateView::StartAttack() {
    // The container is inactive when its wave was done in an earlier session, or once
    // PlaceFirstWave has run; the tower points and gates go ahead regardless.
    if (firstWaveContainer && firstWaveContainer->gameObject().activeSelf()) PlaceFirstWave();
    SpawnTowerPoints();
    MoveGatesDown(gatesMovingTime);
}

void EnemiesStateView::PlaceFirstWave() {
    if (waveStarted) waveStarted->Dispatch(0.f, static_cast<int>(attackingFakeEnemies.size()));
    if (events) events->LogWaveEvent(EventsManager::WaveStatus::Start);
    // The first attacker waits until the gates have finished moving.
    float delay = gatesMovingTime;
    const glm::vec3 target = attackPosition ? attackPosition->position() : transform().position();
    auto& random = RandomService::Shared();
    for (FakeEnemy* placed : attackingFakeEnemies) {
        float offset = random.Range(minMaxSplineOffset.min, minMaxSplineOffset.max);
        IEnemy* enemy = nullptr;
        if (enemiesPool) {
            auto pool = enemiesPool->Pools.find(placed->Type);
            if (pool != enemiesPool->Pools.end()) enemy = pool->second.Take();
        }
        if (!enemy) {
            Debugger::LogError("EnemiesStateView -> StartAttack -> No enemy of type " +
                               EnumHelper::ToDescription(placed->Type));
        } else {
            auto& body = enemy->EnemyTransform();
            const glm::vec3 at = placed->transform().position();
            if (attackingEnemiesContainer) body.SetParent(attackingEnemiesContainer, true);
            body.SetPosition(at);
            enemy->InitFromFakeEnemy(*placed);
            body.gameObject().SetActive(true);
            // An enemy not yet initialised after activation gets its order at the end of the frame
            // instead, with the same target, offset and delay.
            if (enemy->IsInited())
                enemy->StartAttackCamp(target, offset, delay, false);
            else
                StartCoroutine(
                    StartAttackCampNextFrame(engine::Handle<IEnemy>(enemy), target, offset, delay));
        }
        placed->gameObject().SetActive(false);
        engine::Destroy(&placed->gameObject());
        // attackRange acts as attackers per second: with a value of 2 and gates taking 1 second,
        // the delays are 1, 1.5 and 2. Zero or less adds no gap and avoids dividing by zero.
        delay += attackRange > kSmallestPositiveFloat ? 1.f / attackRange : 0.f;
    }
    attackingFakeEnemies.clear();
    // Not checked for null here: StartAttack calls this method only when the container exists.
    firstWaveContainer->gameObject().SetActive(false);
}

engine::Routine EnemiesStateView::StartAttackCampNextFrame(engine::Handle<IEnemy> enemy, glm::vec3 target,
                                                           float offset, float delay) {
    co_await engine::EndOfFrame{};
    // The handle is resolved after the wait, since the enemy may have died or gone by then.
    if (IEnemy* e = enemy.Get(); e && !e->IsDead()) e->StartAttackCamp(target, offset, delay, false);
}

void EnemiesStateView::SpawnTowerPoints() {
    const float time = statesManager ? statesManager->TowerPointShowingTime() : 0.3f;
    // Each point starts when the one before it finishes: at 0.3 seconds each, they begin at 0, 0.3
    // and 0.6.
    for (std::size_t k = 0; k < towerPoints.size(); ++k)
        GrowIn(*towerPoints[k], time, static_cast<float>(k) * time, tween::Ease::InOutBounce);
}

void EnemiesStateView::MoveGatesDown(float time) {
    if (!attackGates) return;
    // The end height is measured from the current one, so a second call would lower the gates
    // further. From y 5 with an offset of 3 they stop at 2.
    tween::MoveY(*attackGates, attackGates->position().y - gatesMovingOffsetY, time);
}

void EnemiesStateView::ChangeToWinFloorMaterial(float time) {
    // The backend draws one colour per renderer: the floor takes the win colour; the shadow colour has no
    // counterpart there.
    auto recolour = [time](engine::Renderer* r, glm::vec4 to) {
        if (!r) return;
        tween::To<glm::vec4>(
            *r, [r] { return r->color; }, [r](const glm::vec4& c) { r->color = c; }, to, time);
    };
    if (!stateRenderer) return;
    recolour(stateRenderer, winFloorColor);
    for (auto* r : stateRenderer->gameObject().GetComponentsInChildren<engine::Renderer>(true))
        if (r != stateRenderer) recolour(r, winFloorColor);
}

void EnemiesStateView::ShowWinObjects(float time) {
    for (auto* object : winShowingObjects)
        GrowIn(*object, time, 0.f, tween::Ease::InOutSine);
}

void EnemiesStateView::HideEnemyObjects(float time) {
    // The objects shrink to nothing but stay active.
    for (auto* object : winHidingObjects)
        tween::Scale(object->transform(), 0.f, time).SetEase(tween::Ease::InOutSine);
}

// Relies on OnAwake, which supplies a flag when the region has none; before that the pointer may
// be null.
engine::Transform& EnemiesStateView::FlagTransform() const { return flag->transform(); }
