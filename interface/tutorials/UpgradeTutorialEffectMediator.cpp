/*
 * Drives the upgrade tutorial as a chain of signals and coroutines. The start signal leads to
 * StartTutorial, which checks that the tutorial can be finished; ShowWhenTheButtonIs then waits
 * for the button's screen, pauses the game and shows stage 0. The loaded popup leads through
 * FollowIntoPopup to the next stage, and a weapon upgrade or the popup's closing leads to End.
 * Listeners are connected only as their step is reached. The running flag ties it together: it
 * blocks a second start, and the coroutines check it after their waits.
 */
#include "interface/tutorials/UpgradeTutorialEffectMediator.h"

#include <algorithm>

#include "core/ads/AdsManager.h"
#include "core/balance/WeaponInfo.h"
#include "core/currency/CurrencyManager.h"
#include "core/debug/Debugger.h"
#include "core/model/IGameModel.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "core/stats/StatsHelper.h"
#include "core/views/SceneViewInfo.h"
#include "di/Injector.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "interface/upgrades/IUpgradeWeaponTutorialObject.h"
#include "interface/upgrades/PlayerUpgradePopupView.h"

void UpgradeTutorialEffectMediator::Inject(di::Injector& in) {
    model = &in.Get<IGameModel>();
    dataManager = &in.Get<DataManager>();
    currency = &in.Get<CurrencyManager>();
    stats = &in.Get<StatsHelper>();
    // These three are optional and may stay null; AnyWeaponUpgradeAffordable tests each before
    // using it.
    playerOptions = in.TryGet<PlayerOptions>();
    remoteConfig = in.TryGet<RemoteConfigOptions>();
    ads = in.TryGet<AdsManager>();
    startTutorial = &in.Get<StartUpgradeTutorialSignal>();
    weaponUpgraded = &in.Get<WeaponUpgradedSignal>();
    popupLoaded = &in.Get<OnSceneViewLoadedSignal>();
    popupUnloading = &in.Get<OnSceneViewUnloadingStartedSignal>();
}

void UpgradeTutorialEffectMediator::OnRegister() {
    // The overlay is kept off until StartEffect switches it on.
    if (auto* group = View().fadingGroup) group->gameObject().SetActive(false);
    onStart = startTutorial->AddListener([this] { StartTutorial(); });
}

void UpgradeTutorialEffectMediator::OnRemove() {
    onStart.Disconnect();
    onLoaded.Disconnect();
    onUnloading.Disconnect();
    onUpgraded.Disconnect();
    if (running) View().StopEffect();
}

bool UpgradeTutorialEffectMediator::IsDone() const {
    return dataManager->GetSaveInfo().IsTutorialDone(TutorialType::Upgrade);
}

// Some weapon whose next level can be paid: the popup's mask target then uncovers that weapon's control.
bool UpgradeTutorialEffectMediator::AnyWeaponUpgradeAffordable() const {
    if (!playerOptions) return false;
    // Missing services narrow the choice instead of failing: without remote config the ticket
    // price is passed as 0, and without an ads manager no video is on offer.
    const int tickets = remoteConfig ? remoteConfig->TicketPrices().WeaponUpgradeTickets : 0;
    const bool video = ads && ads->IsRewaredeAvailalble();
    for (const WeaponInfo* weapon : playerOptions->Weapons)
        if (weapon &&
            PlayerUpgradePopupView::CanPayNextWeaponLevel(*weapon, *stats, *currency, tickets, video))
            return true;
    return false;
}

void UpgradeTutorialEffectMediator::StartTutorial() {
    // A repeated signal does nothing during a run or once the tutorial is saved as done.
    if (running || IsDone()) return;
    auto& view = View();
    // It stops the game: only start what the player can finish.
    if (!view.StageTarget(0)) {
        Debugger::LogError(
            "UpgradeTutorialEffectMediator -> StartTutorial -> No upgrade button to point at; not shown");
        BringInButton();
        return;
    }
    if (!AnyWeaponUpgradeAffordable()) {
        Debugger::Log(
            "UpgradeTutorialEffectMediator -> StartTutorial -> No weapon upgrade can be paid; not shown");
        BringInButton();
        return;
    }
    // Set before the coroutine starts, so a second signal is refused even while the overlay is
    // still waiting for its screen.
    running = true;
    currentTutorialStage = 0;
    StartCoroutine(ShowWhenTheButtonIs());
}

// The button the tutorial would bring in comes in without it, so that upgrades stay in reach.
void UpgradeTutorialEffectMediator::BringInButton() {
    if (auto* button = View().upgradeButtonGroup) {
        // Set to full alpha at once, because the fade-in belongs to StartEffect, which does not
        // run on this path.
        button->alpha = 1.f;
        button->gameObject().SetActive(true);
    }
}

// Asked for at start-up the button's screen is not up yet: the overlay waits for it (the player's Play).
engine::Routine UpgradeTutorialEffectMediator::ShowWhenTheButtonIs() {
    auto& view = View();
    engine::ui::RectTransform* button = view.StageTarget(0);
    // The parent is tested rather than the button, which may itself still be switched off until
    // StartEffect brings it in. A control without a parent counts as shown.
    auto screenShown = [button] {
        engine::Transform* parent = button ? button->transform().parent() : nullptr;
        return !parent || parent->gameObject().activeInHierarchy();
    };
    if (!screenShown()) {
        co_await engine::WaitUntil{screenShown};
        co_await engine::NextFrame{}; // after the Play button's own start of play
    }
    if (!running) co_return;
    // The pause comes only now, after the wait, so the game is not held while its screen is not
    // up; End lifts it again.
    model->SetIsGameGoing(false);
    view.StartEffect();
    view.StartTutorialStage(0);
    onLoaded = popupLoaded->AddListener([this](SceneViewInfo& info) { ProcessPopupLoaded(info); });
}

void UpgradeTutorialEffectMediator::ProcessPopupLoaded(SceneViewInfo& info) {
    // Other popups are ignored and leave the listener connected, so the right one is still caught
    // later.
    if (info.Type != SceneViewType::UpgradePlayerPopup) return;
    onLoaded.Disconnect();
    // Connected before the coroutine's waits, so a popup that closes within those frames still
    // ends the tutorial.
    onUnloading =
        popupUnloading->AddListener([this](SceneViewInfo& closing) { ProcessPopupUnloading(closing); });
    StartCoroutine(FollowIntoPopup(&info));
}

engine::Routine UpgradeTutorialEffectMediator::FollowIntoPopup(SceneViewInfo* info) {
    // Read before the first wait, so info is not needed once the coroutine has been suspended.
    engine::Scene* scene = info->Scene;
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    // If the popup closed during the waits, End has already cleared running and there is no stage
    // to show.
    if (!running) co_return;
    auto& view = View();
    const int next = currentTutorialStage + 1;
    if (scene && next < static_cast<int>(view.tutorialStepInfos.size())) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            engine::ui::RectTransform* target = nullptr;
            bool found = false;
            // A depth-first walk with its own stack. The first component that offers a tutorial
            // target ends the search, under this root and for the roots after it, even if the
            // target it returns is null.
            std::vector<engine::GameObject*> walk{root};
            while (!walk.empty() && !found) {
                engine::GameObject* o = walk.back();
                walk.pop_back();
                for (auto& c : o->GetAllComponents())
                    if (auto* object = dynamic_cast<IUpgradeWeaponTutorialObject*>(c.get())) {
                        target = object->TutorialMaskTarget();
                        found = true;
                        break;
                    }
                for (auto& child : o->children())
                    walk.push_back(child);
            }
            if (found) {
                // A null target keeps the rect from the scene data. The stage's ChildNum still
                // applies to the new rect: with 2, StageTarget uncovers its third child.
                if (target) view.tutorialStepInfos[static_cast<std::size_t>(next)].MaskTargetRect = target;
                break;
            }
        }
    }
    currentTutorialStage = next;
    view.StartTutorialStage(currentTutorialStage);
    // The weapon's name is ignored, as an upgrade of any weapon completes the tutorial.
    onUpgraded = weaponUpgraded->AddListener([this](const std::string&) { End(true); });
}

// The popup closed before a weapon was upgraded: the tutorial lets go, unsaved.
void UpgradeTutorialEffectMediator::ProcessPopupUnloading(SceneViewInfo& info) {
    if (info.Type != SceneViewType::UpgradePlayerPopup) return;
    Debugger::Log(
        "UpgradeTutorialEffectMediator -> The upgrade popup closed without an upgrade; tutorial ends");
    End(false);
}

void UpgradeTutorialEffectMediator::End(bool upgraded) {
    // Makes a second call harmless, such as the popup closing after the upgrade has already ended
    // the run.
    if (!running) return;
    running = false;
    onLoaded.Disconnect();
    onUnloading.Disconnect();
    onUpgraded.Disconnect();
    View().StopEffect();
    if (upgraded) {
        // Only a completed run stops listening for the start signal; after a popup closed without
        // an upgrade, the next signal can start the tutorial again.
        onStart.Disconnect();
        dataManager->AddDoneTutorial(TutorialType::Upgrade, true);
    }
    model->SetIsGameGoing(true);
}
