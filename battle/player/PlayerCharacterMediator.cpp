/*
 * Turns game signals and range-trigger events into calls on the hero's view. Inject must come
 * first, since OnRegister uses the injector to subscribe, then initialises the view, places the
 * hero and creates his step sound. A drag past the threshold sets isMoving; lifting the finger, an
 * enemy's death, a win, a loss or a revival clears it, and Update plays steps only while it is
 * set. OnRemove drops the subscriptions and releases the sound.
 */
#include "battle/player/PlayerCharacterMediator.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/common/BattleSounds.h"
#include "battle/flag/StateFlag.h"
#include "core/input/TouchManager.h"
#include "core/model/IEnemy.h"
#include "core/model/IGameModel.h"
#include "core/options/PlayerOptions.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"

void PlayerCharacterMediator::Inject(di::Injector& in) {
    injector = &in;
    touches = in.TryGet<TouchManager>();
    playerOptions = in.TryGet<PlayerOptions>();
    model = in.TryGet<IGameModel>();
    sounds = in.TryGet<BattleSounds>();
}

void PlayerCharacterMediator::OnRegister() {
    auto& in = *injector;
    PlayerCharacterView& view = View();
    // The option is a share of the screen width: 0.02 on a screen 1000 wide gives a threshold of
    // 20. Without options it is 0, so the smallest drag sets him going.
    movingTouchShift = (playerOptions ? playerOptions->MinMovingTouchShift : 0.f) *
                       static_cast<float>(engine::Screen::width);

    // A signal the injector does not have is passed over. The connections are kept because the
    // listeners capture this and must end with the mediator's registration.
    auto listen = [this](auto* signal, auto fn) {
        if (signal) connections.emplace_back(signal->AddListener(std::move(fn)));
    };
    listen(in.TryGet<OnTouchBeganSignal>(), [] {});
    listen(in.TryGet<OnTouchMovedSignal>(), [this] { ProcessTouchMoved(); });
    listen(in.TryGet<OnTouchEndSignal>(), [this] {
        View().StopMoving();
        isMoving = false;
    });
    listen(in.TryGet<EnemyDeadSignal>(), [this](IEnemy& enemy) {
        isMoving = false;
        auto& list = View().EnemiesInAttackRange();
        // Each entry of the dead enemy goes, as an enemy can be listed more than once, and so do
        // handles whose enemy is gone.
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](const auto& h) { return !h || h.Is(&enemy); }),
            list.end());
    });
    listen(in.TryGet<StartStateWinEffectSignal>(), [this](IEnemyState&) {
        isMoving = false;
        View().ProcessStateWin();
        View().StopMoving();
        View().ResetStates();
    });
    listen(in.TryGet<StartStateLoseEffectSignal>(), [this] {
        isMoving = false;
        View().StopMoving();
    });
    listen(in.TryGet<OnPlayerAttackedSignal>(),
           [this](float amount, IEnemy& attacker) { View().ApplyDamage(amount, attacker); });
    listen(in.TryGet<PlayerStatsUpdatedSignal>(), [this] { View().UpdateStats(); });
    // A revival leaves him where he stands, unlike Respawn, which can move him and makes him
    // blink.
    listen(in.TryGet<ReviveBaseSignal>(), [this] {
        isMoving = false;
        View().StopMoving();
        View().ResetStates();
        View().ResetHitpoints();
    });
    listen(in.TryGet<RespawnPlayerSignal>(), [this] { View().Respawn(); });
    listen(in.TryGet<LevelPlayStartSignal>(), [this] { View().ProcessStateStart(); });

    // Makes this mediator the listener of the range trigger, then reads the stats and fills the
    // hit points.
    view.Init(this);
    PlaceAtStart();
    if (sounds) stepSoundId = sounds->CreateUniqueSoundId("PlayerWalk", view.gameObject());
    // Play itself starts with the Play button (ProcessLevelStartSignal), not when the hero appears.
    stepPeriod = view.stepPeriod;
}

void PlayerCharacterMediator::PlaceAtStart() {
    auto* data = injector->TryGet<DataManager>();
    auto* states = injector->TryGet<StatesManager>();
    if (!data || !data->HasSaveInfo() || data->GetSaveInfo().SavedStates.empty() || !states) return;
    // Back in a region already under way: he starts just before its flag.
    auto* region = dynamic_cast<IEnemyState*>(states->GetCurrentPlayerState());
    // Null both when there is no current state and when it is of another kind; he then stays where
    // he is.
    if (!region) return;
    const glm::vec3 flag = region->Flag().transform().position();
    engine::Transform& hero = View().transform();
    // He keeps his own height and stands one unit short of the flag along z.
    hero.SetPosition({flag.x, hero.position().y, flag.z - 1.f});
}

void PlayerCharacterMediator::OnRemove() {
    connections.clear();
    if (sounds) sounds->ReleaseById(stepSoundId);
}

void PlayerCharacterMediator::Update() {
    // With a period of 0.2, a step at 1.0 is followed by the next at 1.2 at the earliest. The time
    // of the last step outlives a stop, so quick stops and starts do not crowd the sounds.
    if (!isMoving || engine::Time::time < lastStepTime + stepPeriod) return;
    if (sounds) {
        sounds->StopById(stepSoundId);
        sounds->PlayById(stepSoundId);
    }
    lastStepTime = engine::Time::time;
}

void PlayerCharacterMediator::ProcessTouchMoved() {
    if (!touches) return;
    const glm::vec3 drag = touches->ScreenTouchPosition - touches->StartTouchPosition;
    // Measured from where the finger went down, not from the last move. A shorter drag does not
    // set him going, but it still changes the direction below.
    if (glm::length(drag) > movingTouchShift) {
        View().StartAccelerationIfNeed();
        isMoving = true;
    }
    // Screen x is world x, screen y is world z.
    View().UpdateMovingDirection({drag.x, 0.f, drag.y});
}

void PlayerCharacterMediator::OnTriggerEnterSent(engine::Collider& other) {
    if (!other.CompareTag("Enemy")) return;
    // The tagged collider may sit on a child of the enemy, so the search goes up through the
    // parents.
    if (auto* enemy = other.gameObject().GetComponentInParent<IEnemy>())
        View().EnemiesInAttackRange().emplace_back(enemy);
}

void PlayerCharacterMediator::OnTriggerExitSent(engine::Collider& other) {
    if (!other.CompareTag("Enemy")) return;
    auto* enemy = other.gameObject().GetComponentInParent<IEnemy>();
    if (!enemy) return;
    auto& list = View().EnemiesInAttackRange();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Is(enemy); });
    // Only one entry goes, to match the one that each enter adds: an enemy that entered with two
    // colliders stays listed until both have left.
    if (it != list.end()) list.erase(it);
}
