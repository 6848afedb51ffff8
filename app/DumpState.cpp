/*
 * Takes a snapshot of the running game as one JSON object and saves it as text. CollectState
 * starts with clock and loading figures that need no injection context, then asks the current
 * context for services and the engine for scene objects. Services are looked up with TryGet and
 * views are searched for, so many keys are simply left out when their source is not there, and a
 * reader of the output must allow for that. The static helpers fill further top-level keys of the
 * same object. WriteState checks the target folder first, then collects and writes in one step.
 */
#include "app/DumpState.h"

#include <filesystem>

#include "battle/attack/AttackPointView.h"
#include "battle/camp/PlayerCampView.h"
#include "battle/currency/CurrencyContainerView.h"
#include "battle/enemy/BaseEnemyView.h"
#include "battle/enemy/PlaneEnemyView.h"
#include "battle/towers/BaseTowerView.h"
#include "battle/flag/StateFlag.h"
#include "battle/player/PlayerCharacterView.h"
#include "core/hints/NavigationHint.h"
#include "battle/effects/StateWinEffectView.h"
#include "core/levels/SceneLoader.h"
#include "core/options/HintsOptions.h"
#include "core/currency/CurrencyManager.h"
#include "core/balance/TowerInfo.h"
#include "core/model/IGameModel.h"
#include "core/model/ITowerPoint.h"
#include "core/model/IPlayerCamp.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/sounds/GameSound.h"
#include "core/sounds/SoundParameters.h"
#include "core/sounds/SoundsManager.h"
#include "core/pools/SoundsPool.h"
#include "core/states/IEnemyState.h"
#include "core/states/StatesManager.h"
#include "core/options/CommonOptions.h"
#include "core/views/ViewsManager.h"
#include "sdk/analytics/Analytics.h"
#include "spline/PathFollower.h"
#include "di/Context.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "interface/upgrades/NewWeaponPopupMediator.h"
#include "interface/upgrades/PlayerUpgradePopupMediator.h"
#include "interface/upgrades/WeaponInfoPanel.h"
#include "core/balance/WeaponInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "interface/hud/HudState.h"
#include "interface/popups/PopupsState.h"
#include "root/MainContextRoot.h"
#include "core/options/CharacterPhrasesOptions.h"
#include "interface/phrases/CharacterPhrasesManager.h"
#include "interface/phrases/CharacterPhrasesPanel.h"
#include "interface/phrases/PhraseEvent.h"
#include "interface/tutorials/BasicTutorialEffectMediator.h"
#include "interface/tutorials/HandTutorial.h"
#include "interface/tutorials/UpgradeTutorialEffectMediator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "interface/tutorials/BasicTutorialEffectView.h"
#include "interface/tutorials/HintDirectionArrowMediator.h"
#include "engine/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace ironcamp {

namespace {
// Scenes that CollectState leaves out of "openPopups". A loaded scene with a name not listed here
// is reported as an open popup, so a new scene that is no popup has to be added.
const char* kNonPopupScenes[] = {"MainScene", "LoadingScene", "UI", "DontDestroyOnLoad", "Untitled"};
}

// The tutorials: the hint arrow and its queue, the first-level tutorial's step, the tutorials saved as
// done and the tutorial steps reported.
static void AddTutorials(nlohmann::json& out, di::Injector& in, engine::Engine& engine) {
    using nlohmann::json;
    // Both branches are wrapped in json because the conditional operator needs one common type. A
    // missing hint is written as null, so the key stays present.
    auto hintId = [](const NavigationHint* h) { return h ? json(h->id) : json(nullptr); };
    // The same key is assigned on each pass, so with several arrows found the last one is what
    // remains in the output. With none found the key is absent.
    for (auto* arrow : engine.FindObjectsOfTypeAll<HintDirectionArrowView>()) {
        // Starts as an array, so an arrow without a mediator reports an empty list and not null.
        json requests = json::array();
        if (auto* mediator = arrow->gameObject().GetComponent<HintDirectionArrowMediator>())
            for (NavigationHint* h : mediator->Requests()) requests.push_back(h->id);
        engine::Transform* target = arrow->TargetTransform();
        // A braced list whose items are all pairs starting with a string becomes a JSON object.
        // The "line" value below starts its pairs with numbers, so it becomes an array of arrays.
        json a = {{"shown", arrow->gameObject().activeInHierarchy()},
                  {"allowed", arrow->IsAllowed()},
                  {"target", target ? json(target->gameObject().name()) : json(nullptr)},
                  {"requests", requests},
                  {"lineAlpha", arrow->LineAlpha()}};
        if (arrow->lineRenderer) {
            const auto points = arrow->lineRenderer->WorldPositions();
            // Both ends are indexed, so a line with fewer than two points is left out. Height is
            // dropped: points (1, 5, 2) and (3, 5, 4) give [[1, 2], [3, 4]].
            if (points.size() >= 2)
                a["line"] = {{points[0].x, points[0].z}, {points[1].x, points[1].z}};
        }
        out["hintArrow"] = a;
    }
    for (auto* view : engine.FindObjectsOfTypeAll<BasicTutorialEffectView>()) {
        auto* mediator = view->gameObject().GetComponent<BasicTutorialEffectMediator>();
        // A view without its mediator counts as finished, because there is nothing to ask about
        // progress.
        out["basicTutorial"] = {{"active", view->gameObject().activeInHierarchy()},
                                {"step", view->TargetNum()},
                                {"currentHint", hintId(view->GetCurrent())},
                                {"finished", mediator ? mediator->IsFinished() : true}};
    }
    if (auto* data = in.TryGet<DataManager>()) {
        json done = json::array();
        // The types are stored as their enum numbers, so reordering that enum changes the meaning
        // of this list.
        for (TutorialType t : data->GetSaveInfo().DoneTutorials) done.push_back(static_cast<int>(t));
        out["doneTutorials"] = done;
    }
    if (auto* phrases = in.TryGet<CharacterPhrasesManager>()) {
        json queue = json::array();
        for (PhraseEvent* p : phrases->EventsQueue) queue.push_back(p->Id);
        // "current" and "queue" come from the manager and are present whenever it is. The panel's
        // "alpha" and "text" need the options as well, so they may be missing from the same
        // object.
        json bubble = {{"current", phrases->CurrentEvent ? json(phrases->CurrentEvent->Id) : json(nullptr)},
                       {"queue", queue}};
        auto* options = in.TryGet<CharacterPhrasesOptions>();
        // Gives a plain false both when the options are not bound and when they are bound but not
        // yet initialised.
        bubble["on"] = options && options->IsInited();
        if (options && options->PhrasesPanel) {
            bubble["alpha"] = options->PhrasesPanel->Alpha();
            bubble["text"] = options->PhrasesPanel->ShownText();
        }
        if (auto* data = in.TryGet<DataManager>()) bubble["shownOnce"] = data->GetSaveInfo().ShowedOncePhrasesIds;
        out["speechBubble"] = bubble;
    }
    for (auto* view : engine.FindObjectsOfTypeAll<UpgradeTutorialEffectView>()) {
        auto* mediator = view->gameObject().GetComponent<UpgradeTutorialEffectMediator>();
        // Each part of the view may be null, and each has a neutral fallback: not running, stage
        // 0, overlay hidden, alpha 0 and an empty description. The keys therefore keep their types
        // whatever is missing.
        json u = {{"running", mediator && mediator->IsRunning()},
                  {"stage", mediator ? mediator->Stage() : 0},
                  {"overlayShown", view->fadingGroup && view->fadingGroup->gameObject().activeInHierarchy()},
                  {"alpha", view->fadingGroup ? view->fadingGroup->alpha : 0.f},
                  {"description", view->descriptionText ? view->descriptionText->PlainText() : ""}};
        if (view->maskImage) {
            const auto hole = view->maskImage->ScreenRect();
            // Four numbers in the order x, y, width, height, taken from the mask image's screen
            // rectangle. A corner at (10, 20) with size 100 by 50 gives [10, 20, 100, 50].
            u["hole"] = {hole.min.x, hole.min.y, hole.size.x, hole.size.y};
        }
        out["upgradeTutorial"] = u;
    }
    for (auto* hand : engine.FindObjectsOfTypeAll<HandTutorialView>())
        out["handTutorial"] = {{"shown", hand->IsShown()}};
    // Written apart from the view above: this is the saved flag, so it can be reported when no
    // hand view exists.
    if (auto* data = in.TryGet<DataManager>()) out["showedHandTutorial"] = data->GetSaveInfo().ShowedHandTutorial;
    json steps = json::array();
    // Reduces the event log to [status, step] pairs in the order logged. The kind has a default,
    // so events without one are skipped, but status and step are read directly and must exist on
    // each tutorial event. The two values are not pairs themselves, so the braces make an array
    // and not an object.
    for (const auto& e : sdk::Analytics::Events())
        if (e.value("kind", "") == "tutorial") steps.push_back({e["status"], e["step"]});
    out["tutorialSteps"] = steps;
}

// The region's end: the popups asked for, the camp's drive, the fireworks and the wins reported.
static void AddRegionEnd(nlohmann::json& out, di::Injector& in, engine::Engine& engine) {
    using nlohmann::json;
    // Two separate lists: popups still waiting in DialogPopupsOrder, in that order, and the scene
    // views active now. Both are turned into type names.
    if (auto* views = in.TryGet<ViewsManager>()) {
        json queued = json::array(), shown = json::array();
        for (auto& info : views->DialogPopupsOrder) queued.push_back(SceneViewTypeName(info->Type));
        for (auto& info : views->ActiveSceneViews) shown.push_back(SceneViewTypeName(info->Type));
        out["popupRequests"] = {{"queue", queued}, {"shown", shown}};
    }
    // The initialiser form keeps both conditions in one test: the options must be bound and must
    // have a follower, otherwise "campDrive" is left out.
    if (auto* common = in.TryGet<CommonOptions>(); common && common->CampFollower) {
        const glm::vec3 p = common->CampFollower->transform().position();
        out["campDrive"] = {{"position", {p.x, p.y, p.z}},
                            {"percent", common->CampFollower->Percent()},
                            {"driving", common->CampFollower->follow}};
    }
    if (auto* win = engine.FindObjectOfType<StateWinEffectView>()) {
        int burning = 0;
        // The conditional covers the whole "f && f->activeSelf()" test, so an empty entry adds 0
        // and is never dereferenced.
        for (auto& f : win->WinFireworks()) burning += f && f->activeSelf() ? 1 : 0;
        out["winEffect"] = {{"running", win->IsRunning()},
                            {"fireworks", burning},
                            {"fireworksSound", win->IsMakingFireworksSound()}};
    }
    int wins = 0;
    // Searching backwards from position 0 can match at the very start alone, which makes rfind a
    // prefix test: "level_win:3" adds 1, "my_level_win:3" adds 0. The comparisons yield a bool,
    // which is added as 1 or 0.
    for (const auto& e : sdk::Analytics::Events())
        wins += e.value("kind", "") == "design" && e.value("event", "").rfind("level_win:", 0) == 0;
    out["levelWinEvents"] = wins;
}

// The hero's upgrades (stage, weapons, what he holds) and, while the upgrade or new weapon popup is
// open, what its buttons and cards show.
static void AddUpgrades(nlohmann::json& out, di::Injector& in, engine::Engine& engine) {
    using nlohmann::json;
    // Answers for game objects and for components alike, with null giving false. The branch is
    // picked at compile time because the one not taken would not compile: a component is asked
    // through its game object, a game object directly. decay_t strips const and the reference so
    // that the type comparison can match.
    auto active = [](const auto* c) {
        if constexpr (std::is_same_v<std::decay_t<decltype(*c)>, engine::GameObject>)
            return c && c->activeInHierarchy();
        else
            return c && c->gameObject().activeInHierarchy();
    };
    if (auto* data = in.TryGet<DataManager>()) {
        const SaveInfo& save = data->GetSaveInfo();
        json weapons = json::array();
        // The saved weapon list is optional. When it is unset "weapons" is an empty array.
        if (save.SavedWeaponInfos)
            for (const auto& w : *save.SavedWeaponInfos)
                weapons.push_back({{"id", w.Id}, {"level", w.Level}, {"wasSelected", w.WasSelected}});
        // Assigns the whole object, so it has to come before "heroWeapon" is added below; the
        // other way round that key would be lost.
        out["upgrades"] = {{"stage", save.PlayerUpgradingStage},
                           {"xp", save.PlayerXp},
                           {"selectedWeapon", save.SelectedWeaponId.value_or("")},
                           {"weapons", weapons}};
    }
    // Indexing creates the "upgrades" object when there was no save data, so the hero's weapon is
    // reported even then. A hero without a weapon gives an empty string.
    if (auto* hero = engine.FindObjectOfType<PlayerCharacterView>())
        out["upgrades"]["heroWeapon"] = hero->CurrentWeaponInfo() ? hero->CurrentWeaponInfo()->Id : "";
    if (auto* popup = engine.FindObjectOfType<PlayerUpgradePopupMediator>()) {
        const PlayerUpgradePopupView& view = popup->PopupView();
        json cards = json::array();
        for (const WeaponInfoPanel* card : view.WeaponPanels()) {
            // The first active part decides the face, so the order of these tests is a ranking. A
            // locked card is judged by its lock panel even if upgrade buttons under it are active,
            // and a card with both the hard and the coins button active is "hard". "none" means
            // that no part was active.
            std::string face = "none";
            if (active(card->lockedPanel))
                face = active(card->unlockWithHardButton) ? "buyHard" : "locked";
            else if (active(card->maxLevelObject))
                face = "max";
            else if (active(card->upgradeHardButton))
                face = "hard";
            else if (active(card->upgradeCoinsButton))
                face = "coins";
            else if (active(card->upgradeAdsButton))
                face = active(card->upgradeTicketsIcon) ? "tickets" : "video";
            cards.push_back(json{{"id", card->weaponInfo()->Id},
                                 {"face", face},
                                 {"selected", active(card->selectedObject)},
                                 {"new", active(card->newObject)}});
        }
        // The popup is reported whenever its mediator is found, so "shown" is needed to tell an
        // open popup from one that merely exists.
        out["upgradePopup"] = {{"shown", popup->IsShown()},
                               {"stageCoins", active(view.levelUpgradeWithCoinsButton)},
                               {"stageVideoOrTickets", active(view.levelUpgradeWithAdButton)},
                               {"stageTicketFace", view.ticketsUpgrade && view.ticketsUpgrade->activeSelf()},
                               {"cards", cards}};
    }
    if (auto* popup = engine.FindObjectOfType<NewWeaponPopupMediator>()) {
        const NewWeaponPopupView& view = popup->PopupView();
        // Missing parts fall back to an empty string or false, so the four keys are there whenever
        // the mediator is.
        out["newWeaponPopup"] = {{"weapon", popup->CurrentWeapon() ? popup->CurrentWeapon()->Id : ""},
                                 {"buttons", view.AreButtonsShown()},
                                 {"price", view.priceText ? view.priceText->text : ""},
                                 {"maxBody", view.maxUpgradeBody && view.maxUpgradeBody->activeSelf()}};
    }
}

// Needs a current engine even when there is no injection context, because the loading section asks
// its scene manager. RunProgram therefore calls it, through WriteState, while its engine still
// exists.
nlohmann::json CollectState() {
    using nlohmann::json;
    json out = json::object();
    out["frames"] = engine::Time::frameCount;
    out["seconds"] = engine::Time::unscaledTime;
    out["timeScale"] = engine::Time::timeScale;
    out["contextsBuilt"] = MainContextRoot::ContextsBuilt;
    out["loading"] = {{"finished", SceneLoader::LastLoadingFinished},
                      {"seconds", SceneLoader::LastLoadingTime},
                      {"regionsApplied", SceneLoader::LastRegionsApplied},
                      {"configSource", SceneLoader::StatesConfigSource},
                      {"loadingSceneLoaded",
                       engine::Engine::Current().Scenes().GetSceneByName(SceneLoader::LoadingSceneName) != nullptr}};
    // Without a context the result ends here, with the clock and loading figures and "context":
    // false. A full snapshot has no "context" key at all, so its presence marks the short form.
    auto* context = di::Context::Current();
    if (!context) {
        out["context"] = false;
        return out;
    }
    auto& in = context->injectionBinder();
    if (auto* data = in.TryGet<DataManager>()) {
        const SaveInfo& save = data->GetSaveInfo();
        // The balances as they stand in the save data. "walletLive" below asks the currency
        // manager for the same three, so a difference between saved and live amounts can be seen.
        out["wallet"] = {{"soft", save.SoftCount}, {"hard", save.HardCount}, {"tickets", save.TicketCount}};
    }
    if (auto* wallet = in.TryGet<CurrencyManager>())
        out["walletLive"] = {{"soft", wallet->Balance(CurrencyType::Soft)},
                             {"hard", wallet->Balance(CurrencyType::Hard)},
                             {"tickets", wallet->Balance(CurrencyType::Ticket)}};
    if (auto* states = in.TryGet<StatesManager>()) {
        // The current region's number doubles as the count of regions won. With 2, the regions at
        // index 0 and 1 are won and index 2 is not. The index in States() decides this, not
        // Order(). The cast to int keeps the comparison signed.
        const int current = states->CurrentEnemyStateNum();
        out["regionsWon"] = current;
        json regions = json::array();
        for (std::size_t i = 0; i < states->States().size(); ++i) {
            IEnemyState* s = states->States()[i];
            regions.push_back({{"id", s->Id()},
                               {"order", s->Order()},
                               {"won", static_cast<int>(i) < current},
                               {"waves", s->WaveObjects().size()},
                               {"savedDoneWaves", states->SavedDoneWavesCount(*s)},
                               {"flagCapturingAllowed", s->Flag().IsCapturingAllowed()},
                               {"hpMultiplier", s->EnemyHpMultiplier()}});
        }
        out["regions"] = regions;
        // No current region leaves the key out, while no held region is written as an explicit
        // null below.
        if (IEnemyState* c = states->CurrentEnemyState())
            out["currentRegion"] = {{"id", c->Id()}, {"order", c->Order()}};
        if (IState* held = states->GetCurrentPlayerState())
            out["heldRegion"] = {{"id", held->Id()}, {"order", held->Order()}};
        else
            out["heldRegion"] = nullptr;
    }
    if (auto* model = in.TryGet<IGameModel>()) {
        out["gameGoing"] = model->IsGameGoing();
        out["levelWin"] = model->IsLevelWin();
        out["levelLose"] = model->IsLevelLose();
        out["camp"] =
            model->PlayerCamp() ? json{{"destroyed", model->PlayerCamp()->IsDestroyed()}} : json(nullptr);
        // dynamic_cast turns a null camp into null, so "camp" stays null in that case. Otherwise
        // these keys join the object made just above. A camp of another type keeps "destroyed"
        // alone.
        if (auto* camp = dynamic_cast<PlayerCampView*>(model->PlayerCamp())) {
            out["camp"]["hitPoints"] = camp->HitPoints();
            out["camp"]["maxHitPoints"] = camp->MaxHitPoints();
            out["camp"]["coinsText"] = camp->CoinsText();
            if (auto* data = in.TryGet<DataManager>()) {
                out["camp"]["upgradePrice"] = data->GetSaveInfo().SavedCampUpgradePrice;
                const auto& stats = data->GetSaveInfo().CampStatsInfos;
                // Takes the stage from the first stats entry, and 0 when the optional list is
                // unset or empty.
                out["camp"]["stage"] = stats && !stats->empty() ? stats->front().StageNum : 0;
            }
        }
        // The list may hold entries that no longer lead to an enemy. Those are skipped, so this
        // can be lower than the size of the list.
        int attacking = 0;
        for (auto& h : model->AttackingEnemies())
            attacking += h ? 1 : 0;
        out["attackingEnemies"] = attacking;
        json points = json::array();
        // Each handle is resolved once and the pointer checked before use; a point that is gone is
        // dropped from the list.
        for (auto& h : model->TowerPoints())
            if (auto* p = h.Get())
                points.push_back({{"id", p->Id()},
                                  {"stage", p->CurrentUpgradingStageNum()},
                                  {"price", p->CurrentUpgradePrice()},
                                  {"tower", p->CurrentTowerInfo() ? p->CurrentTowerInfo()->Id : ""},
                                  {"max", p->IsUpgradedToMax()}});
        out["towerPoints"] = points;
    }
    // The variable may share its name with the namespace: a name before :: is looked up among
    // namespaces and types, so variables are ignored there.
    auto& engine = engine::Engine::Current();
    // The three enemy sections below use the same IsDead test, so this count, the sum over the
    // kinds and the length of "enemies" should agree. Keep the tests alike when changing one.
    int alive = 0;
    for (auto* enemy : engine.FindObjectsOfType<BaseEnemyView>())
        alive += enemy->IsDead() ? 0 : 1;
    out["enemiesAlive"] = alive;
    json points = json::array();
    for (auto* point : engine.FindObjectsOfType<AttackPointView>())
        if (point->gameObject().activeInHierarchy()) points.push_back(point->gameObject().name());
    out["attackPointsShown"] = points;
    // Has to start as an object: value() throws on a null JSON value, and with no enemies the
    // output should be {} and not null.
    json byKind = json::object();
    // A kind not seen yet counts from 0, so two enemies of one kind give 0 + 1, then 1 + 1. This
    // relies on C++17 evaluating the right side of an assignment first; otherwise the index could
    // insert a null before value() reads it as a number.
    for (auto* enemy : engine.FindObjectsOfType<BaseEnemyView>())
        if (!enemy->IsDead()) byKind[EnumHelper::ToName(enemy->Type())] = byKind.value(EnumHelper::ToName(enemy->Type()), 0) + 1;
    out["enemiesAliveByKind"] = byKind;
    json living = json::array();
    for (auto* enemy : engine.FindObjectsOfType<BaseEnemyView>())
        if (!enemy->IsDead()) {
            const glm::vec3 p = enemy->transform().position();
            living.push_back({{"kind", EnumHelper::ToName(enemy->Type())},
                              {"position", {p.x, p.y, p.z}},
                              {"attacking", enemy->IsAttacking()},
                              {"attackingCamp", enemy->IsAttackingCamp()},
                              {"invisible", enemy->IsInvisible()},
                              {"hitPoints", enemy->CurrentHitPoints()}});
        }
    out["enemies"] = living;
    int bombs = 0;
    // Unlike the enemy counts there is no IsDead test, so a dead plane that is still found adds
    // its bombs. Planes already gone no longer contribute.
    for (auto* plane : engine.FindObjectsOfType<PlaneEnemyView>()) bombs += plane->BombsDropped();
    out["planeBombsDropped"] = bombs;
    json towers = json::array();
    for (auto* tower : engine.FindObjectsOfType<BaseTowerView>()) {
        const glm::vec3 p = tower->transform().position();
        towers.push_back({{"object", tower->gameObject().name()},
                          {"balanceId", tower->balanceInfoId},
                          {"position", {p.x, p.y, p.z}},
                          {"shown", tower->IsShown},
                          {"enemiesInRange", tower->EnemiesInAttackRange.size()},
                          {"hasTarget", tower->Target() != nullptr},
                          {"lastShootTime", tower->lastShootTime}});
    }
    out["towers"] = towers;
    // A bare count, so it is 0 and not absent when there are no piles.
    out["coinPiles"] = engine.FindObjectsOfType<CurrencyContainerView>().size();
    if (auto* hero = engine.FindObjectOfType<PlayerCharacterView>()) {
        const glm::vec3 p = hero->transform().position();
        out["hero"] = {{"dead", hero->IsDead()},
                       {"immortal", hero->IsImmortal},
                       {"position", {p.x, p.y, p.z}},
                       {"hitPoints", hero->CurrentHitPoints()},
                       {"maxHitPoints", hero->MaxHitPoints()},
                       {"enemiesInRange", hero->EnemiesInAttackRange().size()},
                       {"hasTarget", hero->TargetEnemy() != nullptr}};
    }
    json popups = json::array();
    for (auto* scene : engine.Scenes().AllScenes()) {
        // Stays true only if the name differs from each entry of the list; one match turns it
        // false for good.
        bool popup = true;
        for (const char* name : kNonPopupScenes)
            popup = popup && scene->name() != name;
        if (popup) popups.push_back(scene->name());
    }
    out["openPopups"] = popups;
    if (auto* sounds = in.TryGet<SoundsManager>()) {
        json audio = {{"sounds", sounds->SoundsOn()},
                      {"music", sounds->MusicOn()},
                      {"attackMusic", sounds->Music().IsAttackMusic()},
                      {"controllableSounds", sounds->UniqueSoundsCount()}};
        GameSound* track = sounds->Music().PlayingSound();
        // The track is named only if there is one, it is playing and it has an entry, checked in
        // that order so that nothing null is followed. In other cases it is null, as when music is
        // on but silent at this moment.
        audio["track"] = track && track->IsPlaying() && track->Entry() ? json(EnumHelper::ToName(track->Entry()->Type))
                                                                        : json(nullptr);
        if (SoundsPool* pool = sounds->Pool())
            audio["oneShots"] = {{"idle", pool->Pool.CountIdle()}, {"playing", pool->Pool.CountActive()}};
        out["audio"] = audio;
    }
    if (auto* hints = in.TryGet<HintsOptions>()) {
        json list = json::array();
        // Empty slots in the list are skipped, so positions in the output need not match those in
        // the options.
        for (NavigationHint* h : hints->Hints)
            if (h) list.push_back({{"id", h->id}, {"activated", h->IsActivated()}, {"hasTarget", h->Target != nullptr}});
        out["hints"] = list;
    }
    // The helpers write keys that no other section uses. nlohmann::json keeps object keys sorted,
    // so the order of these calls does not show in the file.
    AddRegionEnd(out, in, engine);
    AddUpgrades(out, in, engine);
    out["hud"] = DescribeHud(engine);
    out["popups"] = DescribePopups(engine);
    AddTutorials(out, in, engine);
    return out;
}

// Returns false if the folder is missing, in which case no state is collected, or if the write
// itself fails. RunProgram turns false into exit code 1.
bool WriteState(const std::string& path) {
    // Written into a folder that exists; none is made for it.
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare name such as "state.json" has an empty parent and means the working folder. Without
    // the first test it would be refused, since an empty path is no directory.
    if (!parent.empty() && !std::filesystem::is_directory(parent)) {
        engine::Log::Error("DumpState -> " + path + ": the folder " + parent.string() + " does not exist");
        return false;
    }
    // Indents by two spaces and leaves non-ASCII text as UTF-8. The replace handler puts a
    // substitute character where a string is not valid UTF-8; the default handler would throw and
    // no file would be written.
    return engine::FileSystem::WriteAllText(path, CollectState().dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace ironcamp
