/*
 * Plays a region's win as one tween sequence, with two coroutines beside it that launch fireworks
 * and play their sounds. StartWinEffect first clears what an earlier win left, then queues every
 * step up to the popup. The firework list is shared: the launching coroutine fills it, the end of
 * the sequence thins it, and DeleteFireworks has it emptied later. Init must have loaded the
 * prefabs by then, or no firework goes up.
 */
#include "battle/effects/StateWinEffectView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/debug/Debugger.h"
#include "core/model/IGameModel.h"
#include "core/options/CommonOptions.h"
#include "core/prefabs/PrefabsManager.h"
#include "core/services/RandomService.h"
#include "core/signals/Signals.h"
#include "core/sounds/SoundsManager.h"
#include "core/states/IEnemyState.h"
#include "core/views/ViewsManager.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "spline/PathFollower.h"
#include "tween/Tweens.h"

namespace {
// These helpers accept null, so parts of the scene that are not set can be passed straight into
// the steps.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
void Trigger(engine::Animator* animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}
void PlayState(engine::Animator* animator, const char* name) {
    if (animator) animator->Play(name);
}
} // namespace

void StateWinEffectView::Inject(di::Injector& in) {
    common = in.TryGet<CommonOptions>();
    model = &in.Get<IGameModel>();
    prefabs = &in.Get<PrefabsManager>();
    views = &in.Get<ViewsManager>();
    sounds = &in.Get<SoundsManager>();
    spawnNewCampTowerPoints = &in.Get<SpawnCampTowerPointsSignal>();
}

void StateWinEffectView::Init() {
    baseMoveSoundId = sounds->CreateUniqueSoundId(SoundType::BaseMove);
    // Emptied first, so that a second Init does not list prefabs twice. One that fails to load is
    // left out and the others are still used.
    fireworkPrefabGOs.clear();
    for (Prefabs p : fireworkPrefabs)
        if (Prefab prefab = prefabs->LoadPrefab(p)) fireworkPrefabGOs.push_back(std::move(prefab));
}

void StateWinEffectView::RemoveFireworksNow() {
    // A deletion still waiting from an earlier win would otherwise remove the fireworks of the
    // next one.
    deleting.Kill();
    for (auto& firework : winFireworks)
        if (auto* object = firework.Get()) {
            object->SetActive(false);
            engine::Destroy(object);
        }
    winFireworks.clear();
}

void StateWinEffectView::StartWinEffect(IEnemyState& state) {
    RemoveFireworksNow();
    StopCoroutine(fireworksRoutine);
    model->SetIsGameGoing(false);
    sequence.Kill();
    driveTime = 0.f;

    engine::Animator* player = common ? common->PlayerAnimator : nullptr;
    // The steps keep this bare pointer, and the popup receives it too, so the region has to live
    // at least until the sequence ends.
    IEnemyState* region = &state;
    sequence = tween::Sequence::Create();
    sequence.SetLink(*this);
    sequence.AppendCallback([player] { Trigger(player, "FlagSalute"); });
    sequence.AppendInterval(danceAnimStartDelay);
    sequence.AppendCallback([this, player] {
        sounds->PlayByType(SoundType::PlayerWin);
        // A flag still set from an earlier win stands for a loop that goes on, so no second one is
        // started beside it.
        if (!makeFireWorksSound) {
            makeFireWorksSound = true;
            soundRoutine = StartCoroutine(FireworksSoundRoutine());
        }
        views->PreloadDialogPopup(SceneViewType::StateWinPopup);
        Trigger(player, "WinDance");
    });
    sequence.AppendInterval(startDelay);
    sequence.AppendCallback([region] {
        if (auto* border = region->BorderRenderer()) border->gameObject().SetActive(false);
    });
    // By default this comes at 1.6 s, after the 0.6 s salute and the 1 s delay. The recoloring is
    // not waited for; only the hiding holds the sequence back, so the won objects appear at 2.1 s.
    sequence.AppendCallback([this, region] {
        fireworksRoutine = StartCoroutine(FireworksRoutine(region));
        region->ChangeToWinFloorMaterial(stateColoringTime);
    });
    sequence.AppendCallback([this, region] { region->HideEnemyObjects(hidingAnimationTime); });
    sequence.AppendInterval(hidingAnimationTime);
    sequence.AppendCallback([this, region] { region->ShowWinObjects(showingAnimationTime); });
    // Added before the popup step, so the popup waits for the whole drive; without a drive it
    // follows directly on the won objects starting to show.
    if (state.ChangeCampPosition()) AppendCampDrive(state);
    sequence.AppendCallback([this, region] {
        KeepFinalFireworks();
        views->ShowDialogPopup(SceneViewType::StateWinPopup, region);
    });
    sequence.Play();
}

// Adds the move to the region's camp position: the camp shrinks, the truck grows, drives, shrinks
// again, and the camp returns. A missing body just drops its scaling step, and a missing path
// drops the drive while the remaining steps still play.
void StateWinEffectView::AppendCampDrive(IEnemyState& state) {
    engine::GameObject* playerCamera = common ? common->PlayerVirtualCamera : nullptr;
    engine::GameObject* campCamera = common ? common->CampVirtualCamera : nullptr;
    engine::Animator* campAnimator = common ? common->CampAnimator : nullptr;
    engine::Transform* campBody = common ? common->CampBody : nullptr;
    engine::Transform* truckBody = common ? common->TruckBody : nullptr;
    spline::PathFollower* follower = common ? common->CampFollower : nullptr;

    sequence.AppendCallback([playerCamera, campCamera, campAnimator] {
        SetActive(playerCamera, false);
        SetActive(campCamera, true);
        PlayState(campAnimator, "CampDisappear");
    });
    if (campBody) sequence.Append(tween::Scale(*campBody, 0.f, campScalingTime));
    if (truckBody) sequence.Append(tween::Scale(*truckBody, 1.f, campScalingTime));

    // Length and speed are taken now, as the drive is planned.
    const double target = state.CampSplinePosition();
    if (!follower || !follower->Path()) {
        Debugger::LogError("StateWinEffectView -> StartWinEffect -> The camp has no path to drive; it stays");
    } else if (!(std::abs(follower->followSpeed) > std::numeric_limits<float>::epsilon())) {
        // A camp that cannot drive is put at its new place at once rather than never arriving.
        Debugger::LogError(
            "StateWinEffectView -> StartWinEffect -> The camp's speed is 0; it is placed at once");
        sequence.AppendCallback([follower, target] { follower->SetPercent(target); });
    } else {
        const double from = follower->Percent();
        // The ends are put in order for the length, and the speed is made positive for the time.
        // Going from 0.2 to 0.5 over 12 units at speed 4 gives a drive of 3 s.
        const float length =
            follower->Path()->CalculateLength(std::min(from, target), std::max(from, target));
        driveTime = length / std::abs(follower->followSpeed);
        sequence.AppendCallback([this, follower] {
            follower->StartFollowing();
            sounds->PlayById(baseMoveSoundId);
        });
        // The follower is not told where to stop; this wait alone decides it. Changing followSpeed
        // once the drive is planned would therefore make the camp stop short or overshoot.
        sequence.AppendInterval(driveTime);
        sequence.AppendCallback([this, follower] {
            follower->StopFollowing();
            sounds->StopById(baseMoveSoundId);
        });
    }

    if (truckBody) sequence.Append(tween::Scale(*truckBody, 0.f, campScalingTime));
    sequence.AppendCallback([campAnimator] { PlayState(campAnimator, "CampAppear"); });
    if (campBody) sequence.Append(tween::Scale(*campBody, 1.f, campScalingTime));
    sequence.AppendInterval(campScalingTime);
    // Sent last, when the camp has grown back, so tower points are asked for only after the move.
    sequence.AppendCallback([this] { spawnNewCampTowerPoints->Dispatch(); });
}

engine::Routine StateWinEffectView::FireworksRoutine(IEnemyState* state) {
    // Without a border the fireworks spread over a square of 20 by 20 around the region's
    // position.
    glm::vec3 lo(-10.f, 0.f, -10.f), hi(10.f, 0.f, 10.f);
    if (auto* border = state->BorderRenderer()) {
        // The border object has been switched off by now, but its size and transform still
        // describe the region. A size of 10 at scale 2 gives a half extent of 10 to either side.
        const glm::vec3 half = border->size * border->transform().lossyScale() * 0.5f;
        const glm::vec3 centre = border->transform().TransformPoint(border->center);
        lo = centre - half;
        hi = centre + half;
    } else {
        lo += state->StatePosition();
        hi += state->StatePosition();
    }
    auto& random = RandomService::Shared();
    // At least one, since the gap below divides by this count.
    const int n =
        std::max(1, random.Range(minMaxFireworksCountInEffect.min, minMaxFireworksCountInEffect.max));
    // Spreads the launches over a fixed span, 2.2 s by default: 8 fireworks go up 0.275 s apart,
    // and a larger count only makes them denser.
    const float gap = (startDelay + 2.f * danceAnimStartDelay) / static_cast<float>(n);
    for (int i = 0; i < n && !fireworkPrefabGOs.empty(); ++i) {
        const Prefab& prefab = fireworkPrefabGOs[random.Range(0, static_cast<int>(fireworkPrefabGOs.size()))];
        if (auto* firework = prefab.Instantiate(&gameObject())) {
            firework->transform().SetPosition({random.Range(lo.x, hi.x),
                                               random.Range(fireworksMinMaxYPos.min, fireworksMinMaxYPos.max),
                                               random.Range(lo.z, hi.z)});
            winFireworks.emplace_back(firework);
        }
        // Waits even when nothing was created, so a failed launch does not hurry the rest.
        co_await engine::WaitForSeconds{gap};
    }
}

engine::Routine StateWinEffectView::FireworksSoundRoutine() {
    auto& random = RandomService::Shared();
    while (makeFireWorksSound) {
        // The cast cuts the fraction off, so a draw of 2.7 plays two sounds in this burst.
        const int k =
            static_cast<int>(random.Range(minMaxSoundsAtOnceAmount.min, minMaxSoundsAtOnceAmount.max));
        // The flag is read again after each wait, so clearing it also ends a burst halfway.
        for (int i = 0; i < k && makeFireWorksSound; ++i) {
            sounds->PlayByType(SoundType::BaseFireworks);
            co_await engine::WaitForSeconds{
                random.Range(minMaxDelayBetweenSoundsAtOnce.min, minMaxDelayBetweenSoundsAtOnce.max)};
        }
        // This wait stands outside the burst, so a burst of 0 sounds still gives up control
        // instead of spinning.
        co_await engine::WaitForSeconds{
            random.Range(minMaxDelayBetweenSounds.min, minMaxDelayBetweenSounds.max)};
    }
}

void StateWinEffectView::KeepFinalFireworks() {
    const int m =
        RandomService::Shared().Range(minMaxFireworksCountInFinal.min, minMaxFireworksCountInFinal.max);
    for (std::size_t i = 0; i < winFireworks.size(); ++i)
        if (static_cast<int>(i) > m)
            if (auto* object = winFireworks[i].Get()) object->SetActive(false);
}

void StateWinEffectView::DeleteFireworks() {
    // Launching ends first, so the list cannot grow while the deletion is pending.
    StopCoroutine(fireworksRoutine);
    // Fireworks that are already gone must not count, or their sound would go on for the full
    // showing time. Hidden ones still exist and do count.
    std::erase_if(winFireworks, [](auto& h) { return !h; });
    if (winFireworks.empty()) {
        makeFireWorksSound = false;
        return;
    }
    // A repeated call starts the wait afresh.
    deleting.Kill();
    deleting = tween::DelayedCall(
        finalFireworksShowingTime,
        [this] {
            RemoveFireworksNow();
            makeFireWorksSound = false;
        },
        false);
    deleting.SetLink(*this);
}

// The steps of both tweens use this view, so neither may run after it is gone.
void StateWinEffectView::OnViewDestroy() {
    sequence.Kill();
    deleting.Kill();
}
