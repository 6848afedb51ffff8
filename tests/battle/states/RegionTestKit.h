// A headless battle field for the region tests: the game's context with an in-memory save, a player
// region with its attack point, enemy regions built in code, a hero collider and enemies whose deaths the
// test decides.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/attack/AttackPointView.h"
#include "battle/barracks/EnemyBarrackView.h"
#include "battle/flag/StateFlag.h"
#include "battle/states/EnemiesStateView.h"
#include "battle/states/FakeEnemy.h"
#include "battle/states/PlayerStateView.h"
#include "core/model/IGameModel.h"
#include "core/options/EnemyOptions.h"
#include "core/pools/EnemiesPool.h"
#include "core/save/DataManager.h"
#include "core/services/TimeManager.h"
#include "core/services/TriggerEventsSender.h"
#include "core/signals/Signals.h"
#include "core/states/StatesManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "root/MainContext.h"
#include "spline/SplinePath.h"
#include "support/StubEnemy.h"
#include "support/TempDataDir.h"

namespace regions_test {

// An enemy that obeys its orders by remembering them; the test kills it.
struct TestEnemy : StubEnemy {
    // Set by Field::Kill rather than by damage, so a test decides the exact moment of a death.
    bool dead = false;
    bool attackingCamp = false;
    bool defender = false;
    // Holds the point from the latest order of either kind. Reset clears only the flags, so order
    // and delay keep their old values on a reused enemy until it is ordered again.
    glm::vec3 order{0.f};
    float delay = 0.f;
    bool IsDead() const override { return dead; }
    bool IsInited() const override { return true; }
    bool IsAttackingCamp() const override { return attackingCamp; }
    // Only the point and the waiting time are remembered, because those are what the tests
    // compare. The speed of the enemy's travel plays no part here, as it never moves by itself.
    void StartAttackCamp(const glm::vec3& point, float, float wait, bool) override {
        attackingCamp = true;
        order = point;
        delay = wait;
    }
    void StartProtectFlag(const glm::vec3& point) override {
        defender = true;
        order = point;
    }
    // Pooled enemies are used again, so a leftover flag would make a fresh enemy look dead or
    // already under orders.
    void Reset() override { dead = attackingCamp = defender = false; }
};

// The game's context with the enemy options the barracks read: an enemies' road along z = -5. As in the
// main scene, the views wake before the context launches: Prepare binds and runs the start-up command,
// the regions then wake and queue their views, and Start launches, giving them their mediators in the
// order they woke.
struct TestContext : MainContext {
    explicit TestContext(engine::GameObject* root) : MainContext(root, nullptr) {
        auto* road = engine::GameObject::Create("EnemyPath", root);
        auto& path = road->AddComponent<spline::SplinePath>();
        // The road spans x from -20 to 60, which covers barracks of regions at x = 20 and x = 40.
        // They stand at 28 and 48, so their nearest road point is straight across at z = -5.
        path.SetPoints({{-20.f, 0.f, -5.f}, {20.f, 0.f, -5.f}, {60.f, 0.f, -5.f}});
        enemyOptions = &root->AddComponent<EnemyOptions>();
        enemyOptions->SpawnScalingTime = 0.1f;
        enemyOptions->EnemyPath = &path;
    }
    // The bindings have to exist before the start signal can be taken from the binder. The bound
    // flag is set only after MapBindings has run, since setting it earlier would make that call
    // return without binding anything.
    void Prepare() {
        MapBindings();
        bound = true;
        injectionBinder().Get<StartSignal>().Dispatch();
    }
    void MapBindings() override {
        // A call made after Prepare changes nothing, so the bindings and the objects already
        // obtained through them stay as they are.
        if (bound) return;
        MainContext::MapBindings();
        injectionBinder().BindValue<EnemyOptions>(*enemyOptions);
    }
    void Launch() override {} // the start-up ran in Prepare
    EnemyOptions* enemyOptions = nullptr;
    bool bound = false;
};

// Describes one barrack, with both times in seconds. Tests fill it by position, as in {stages,
// 0.f, 0.1f}, so changing the order of the fields changes what those tests mean.
struct BarrackSpec {
    std::vector<BarrackSpawnStage> stages;
    float startDelay = 0.f;
    float hidingTime = 0.2f;
};

// Describes one enemy region. The usual form {"r1", 0, 2, {...}} gives the id, the order, the
// number of placed enemies and the barracks, so new fields belong at the end.
struct RegionSpec {
    std::string id = "r1";
    int order = 0;
    int placed = 2;
    std::vector<BarrackSpec> barracks;
    float x = 20.f; // the region's place along x
    // An attack point among the objects shown once the region is won, as the map has for the next one.
    bool nextAttackPoint = false;
};

// Plain pointers into the built scene, owning nothing. They let a test reach parts of the region
// without searching for them, and a copy of the struct refers to the same objects.
struct Region {
    engine::GameObject* root = nullptr;
    EnemiesStateView* view = nullptr;
    StateFlag* flag = nullptr;
    std::vector<EnemyBarrackView*> barracks;
    engine::GameObject* firstWave = nullptr;
};

// The rate counts spawns per second, so 2 means half a second between enemies. Values of zero or
// below pass through unchanged, which lets tests hand bad data to the barracks.
inline BarrackSpawnStage Stage(int count, float rate, bool firstWithoutDelay = false,
                               bool defenders = false) {
    BarrackSpawnStage s;
    s.Count = count;
    s.SpawnRate = rate;
    s.SpawnFirstWithoutDelay = firstWithoutDelay;
    s.IsFlagDefenders = defenders;
    return s;
}

// Owns the engine and the context for one test. The expected order is: construct, write Saved if
// progress is needed, build the regions, adjust their views, then call Start. After that a test
// dispatches signals, runs time with Seconds and reads the outcome from TakeEvents, Attackers and
// the views.
class Field {
public:
    // Declared first and therefore destroyed last, so the directory outlives the engine and the
    // context that use it.
    TempDataDir dir; // the save file goes here
    engine::Engine engine;
    engine::GameObject* contextRoot = nullptr;
    std::unique_ptr<TestContext> context;
    engine::GameObject* playerRegion = nullptr;
    PlayerStateView* playerState = nullptr;
    AttackPointView* attackPoint = nullptr;
    engine::ui::Image* fillBar = nullptr;
    engine::GameObject* hero = nullptr;
    engine::GameObject* poolContainer = nullptr;
    // Adding to the back of a deque leaves references to its elements valid, so a test can keep
    // the first region while it builds a second.
    std::deque<Region> regions; // stable references
    std::vector<std::string> events;
    std::vector<engine::ScopedConnection> listeners;
    // Indexed by speed stage: stage 0 is normal speed and stage 1 is double. TimeManager is given
    // the address of this vector, so it must stay a member that lives as long as the context.
    std::vector<float> timeSpeeds{1.f, 2.f};

    Field() {
        // Registered before the pool is initialised, so that enemies made from this path are
        // TestEnemy objects. They are created inactive and wake only when they are put to use.
        engine::Resources::RegisterTemplate("Prefabs/Enemies/DefaultEnemy", [](engine::GameObject* parent) {
            auto* o = engine::GameObject::Create("Enemy", parent, false);
            o->AddComponent<TestEnemy>();
            return o;
        });
        contextRoot = engine::GameObject::Create("Context");
        context = std::make_unique<TestContext>(contextRoot);
        // Get works only once the bindings are in place, so this comes before the data, pool and
        // time set-up below.
        context->Prepare();
        Data().Init();
        poolContainer = engine::GameObject::Create("EnemiesPool");
        Get<EnemiesPool>().Init(&poolContainer->transform());
        Get<TimeManager>().SetTimeIncreasingValues(&timeSpeeds);
        Record();
    }
    ~Field() {
        // The connections are dropped while the signals they listen to still exist in the context.
        // The context then goes while the engine is still alive.
        listeners.clear();
        context.reset();
    }

    template <class T> T& Get() { return context->injectionBinder().Get<T>(); }
    DataManager& Data() { return Get<DataManager>(); }
    // The live list inside the save data: written before Start it is the progress the regions
    // restore, and read later it shows what the game has recorded, without going through the file.
    std::vector<SavedStateInfo>& Saved() { return Data().GetSaveInfo().SavedStates; }

    // The parent must be inactive. The view's references and holding time are filled in after
    // AddComponent, and an active parent would let the view wake before they are set.
    AttackPointView& MakeAttackPoint(engine::GameObject* parent, glm::vec3 at, float holdingTime) {
        auto* point = engine::GameObject::Create("AttackPoint", parent);
        point->transform().SetPosition(at);
        // The collider and its event sender share a child object, and the view is pointed at that
        // sender. The hero's arrival therefore reaches the view through it.
        auto* trigger = engine::GameObject::Create("Trigger", point);
        auto& sphere = trigger->AddComponent<engine::SphereCollider>();
        sphere.radius = 1.f;
        sphere.isTrigger = true;
        auto& sender = trigger->AddComponent<TriggerEventsSender>();
        auto* bar = engine::GameObject::Create("Bar", point);
        auto& view = point->AddComponent<AttackPointView>();
        view.triggerEventsSender = &sender;
        view.fillProgressBar = &bar->AddComponent<engine::ui::Image>();
        view.holdingTime = holdingTime;
        return view;
    }

    // The player's region at the origin, with its attack point; built inactive.
    void BuildPlayerRegion(float holdingTime = 1.f) {
        playerRegion = engine::GameObject::Create("PlayerRegion", nullptr, false);
        playerState = &playerRegion->AddComponent<PlayerStateView>();
        attackPoint = &MakeAttackPoint(playerRegion, {0.f, 0.f, 0.f}, holdingTime);
        fillBar = attackPoint->fillProgressBar;
        hero = engine::GameObject::Create("Hero");
        hero->tag = "Player";
        // The hero starts 10 units from the attack point. The trigger's radius of 1 and the hero's
        // 0.5 touch only within 1.5, so nothing begins until a test moves the hero in.
        hero->transform().SetLocalPosition({-10.f, 0.f, 0.f});
        hero->AddComponent<engine::SphereCollider>().radius = 0.5f;
    }

    // An enemy region, built inactive: placed enemies, barracks in sibling order, a flag with a capture
    // circle and three defence points.
    Region& BuildRegion(const RegionSpec& spec) {
        Region r;
        const float x = spec.x;
        // The root stays inactive until Start, which leaves time to set the references below and
        // lets a test change the view before it wakes.
        r.root = engine::GameObject::Create("Region " + spec.id, nullptr, false);
        r.root->transform().SetLocalPosition({x, 0.f, 0.f});
        auto* attackers = engine::GameObject::Create("Attackers", r.root);
        auto* defence = engine::GameObject::Create("Defence", r.root);
        r.firstWave = engine::GameObject::Create("FirstWave", r.root);
        auto* gates = engine::GameObject::Create("Gates", r.root);
        auto* attackPosition = engine::GameObject::Create("AttackPosition", r.root);
        attackPosition->transform().SetPosition({x - 15.f, 0.f, 0.f});
        for (int i = 0; i < spec.placed; ++i) {
            auto* placed = engine::GameObject::Create("Placed" + std::to_string(i), r.firstWave);
            // Later enemies stand closer to the attack position: for x = 20 they are at 25, 24 and
            // 23 while the position is at 5. Creation order is thus the reverse of nearest first,
            // and a missing sort would show.
            placed->transform().SetPosition({x + 5.f - i, 0.f, 2.f});
            placed->AddComponent<FakeEnemy>();
        }
        auto* barracks = engine::GameObject::Create("Barracks", r.root);
        for (std::size_t i = 0; i < spec.barracks.size(); ++i) {
            auto* b = engine::GameObject::Create("Barrack" + std::to_string(i), barracks);
            // Barracks share one x and differ by one unit in z, so their nearest road points have
            // the same x.
            b->transform().SetPosition({x + 8.f, 0.f, static_cast<float>(i)});
            auto& view = b->AddComponent<EnemyBarrackView>();
            view.spawnStages = spec.barracks[i].stages;
            view.startDelay = spec.barracks[i].startDelay;
            view.hidingTime = spec.barracks[i].hidingTime;
            r.barracks.push_back(&view);
        }
        auto* flagObject = engine::GameObject::Create("Flag", r.root);
        flagObject->transform().SetPosition({x, 0.f, 10.f});
        auto& sphere = flagObject->AddComponent<engine::SphereCollider>();
        sphere.radius = 1.5f;
        sphere.isTrigger = true;
        auto* top = engine::GameObject::Create("Top", flagObject);
        top->transform().SetLocalPosition({0.f, 4.f, 0.f});
        auto* bottom = engine::GameObject::Create("Bottom", flagObject);
        auto* cloth = engine::GameObject::Create("Cloth", flagObject);
        // The cloth starts level with the top point, 4 units above the bottom one. The capture
        // times noted below follow from that height: 4 / 4 = 1 s down and 4 / 8 = 0.5 s up, so
        // changing it changes the timing of the capture tests.
        cloth->transform().SetLocalPosition({0.f, 4.f, 0.f});
        auto* enemyFlag = engine::GameObject::Create("EnemyFlag", cloth);
        auto* playerFlag = engine::GameObject::Create("PlayerFlag", cloth, false);
        r.flag = &flagObject->AddComponent<StateFlag>();
        r.flag->capturingSphere = &sphere;
        r.flag->topFlagPoint = &top->transform();
        r.flag->bottomFlagPoint = &bottom->transform();
        r.flag->flagTransform = &cloth->transform();
        r.flag->enemyFlag = enemyFlag;
        r.flag->playerFlag = playerFlag;
        r.flag->capturingSpeedEnemyFlag = 4.f;  // 1 s down
        r.flag->capturingSpeedPlayerFlag = 8.f; // 0.5 s up
        // The points lie 1, 2 and 3 units from the flag along x. The last two are outside the
        // capture circle of radius 1.5, which helps to tell them from places chosen inside it.
        for (int i = 0; i < 3; ++i) {
            auto* p = engine::GameObject::Create("DefencePoint" + std::to_string(i), flagObject);
            p->transform().SetLocalPosition({static_cast<float>(i) + 1.f, 0.f, 0.f});
            r.flag->enemyPoints.push_back(&p->transform());
        }
        auto* towerPoint = engine::GameObject::Create("TowerPoint", r.root);
        auto* winObject = engine::GameObject::Create("WinObject", r.root);

        r.view = &r.root->AddComponent<EnemiesStateView>();
        r.view->id = spec.id;
        r.view->order = spec.order;
        r.view->flag = r.flag;
        // The order here is the order of play: the placed wave first, then the barracks as listed
        // in the spec. A saved count of finished waves is measured along this list.
        r.view->attackWaveObjects.push_back(r.firstWave);
        for (auto* b : r.barracks)
            r.view->attackWaveObjects.push_back(&b->gameObject());
        r.view->attackGates = &gates->transform();
        r.view->attackPosition = &attackPosition->transform();
        r.view->firstWaveContainer = &r.firstWave->transform();
        r.view->attackingEnemiesContainer = &attackers->transform();
        r.view->defenceEnemiesContainer = &defence->transform();
        r.view->towerPoints = {towerPoint};
        r.view->winShowingObjects = {winObject};
        // The point hangs under the inactive root like the rest, so it can be wired up before it
        // wakes. As one of the win objects it is meant to appear only with the region's victory.
        if (spec.nextAttackPoint)
            r.view->winShowingObjects.push_back(&MakeAttackPoint(r.root, {x, 0.f, 20.f}, 1.f).gameObject());
        // With these two values three placed enemies leave after 0.5, 1 and 1.5 s: the first when
        // the gates have moved, the others 1 / 2 s apart.
        r.view->attackRange = 2.f;
        r.view->gatesMovingTime = 0.5f;
        regions.push_back(r);
        // Returns the stored element, since the local r ends here.
        return regions.back();
    }

    // What StartCommand does for the regions; the scene wakes up, then the context launches.
    void Start() {
        std::vector<IEnemyState*> states;
        for (auto& r : regions)
            states.push_back(r.view);
        // The manager receives the regions before any of them wakes, so a waking view can already
        // rely on it. Without BuildPlayerRegion the player state passed here is null.
        Get<StatesManager>().Init(states, playerState);
        if (playerRegion) playerRegion->SetActive(true);
        // Regions wake in the order they were built, which also settles the order of their
        // mediators when the context launches on the last line.
        for (auto& r : regions)
            r.root->SetActive(true);
        context->Start();
    }

    // Collects into a separate vector, so callers may kill enemies while looping over the result
    // even though each death takes a child out of the container.
    std::vector<TestEnemy*> Attackers(Region& r) {
        std::vector<TestEnemy*> out;
        auto& container = r.view->AttackingEnemies();
        for (int i = 0; i < container.childCount(); ++i)
            if (auto* e = container.GetChild(i)->gameObject().GetComponent<TestEnemy>()) out.push_back(e);
        return out;
    }

    // As an enemy dies: it leaves the attackers, the death is announced, it goes back to its pool.
    void Kill(TestEnemy& enemy) {
        // The order matters. Listeners must find the enemy dead and already out of the container,
        // or they would count it as a living attacker. It returns to the pool last, so a spawn set
        // off by the death cannot receive the object whose death is still being announced.
        enemy.dead = true;
        enemy.transform().SetParent(&poolContainer->transform(), true);
        Get<EnemyDeadSignal>().Dispatch(enemy);
        // The Default pool is fixed here, so Kill suits only enemies that were taken from it.
        Get<EnemiesPool>().Pools.at(EnemyType::Default).Return(&enemy);
    }
    void KillAll(Region& r) {
        // Works on the attackers present when it is called. Enemies spawned in answer to these
        // deaths are left alive for the next wave's checks.
        for (auto* e : Attackers(r))
            Kill(*e);
    }

    // Converts to whole frames at 60 per second, rounding to the nearest: 0.02 s is 1.2 frames and
    // runs 1. Anything under half a frame runs none.
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s * 60.f + 0.5f)); }

    void Record() {
        // The 1000 places this listener ahead of the regions' reaction. StartAttack is thus
        // written down before the WaveStarted that is sent during the same dispatch.
        listeners.emplace_back(
            Get<StartAttackSignal>().AddListener([this] { events.push_back("StartAttack"); }, 1000));
        listeners.emplace_back(Get<WaveStartedSignal>().AddListener([this](float delay, int count) {
            events.push_back("WaveStarted " + Trim(delay) + " " + std::to_string(count));
        }));
        listeners.emplace_back(
            Get<WaveFinishedSignal>().AddListener([this] { events.push_back("WaveFinished"); }));
        listeners.emplace_back(Get<FlagCapturingAllowedSignal>().AddListener(
            [this] { events.push_back("FlagCapturingAllowed"); }));
        listeners.emplace_back(
            Get<AttackFinishedSignal>().AddListener([this] { events.push_back("AttackFinished"); }));
        listeners.emplace_back(
            Get<ProcessStateWinSignal>().AddListener([this] { events.push_back("StateWin"); }));
    }
    static std::string Trim(float v) {
        std::string s = std::to_string(v);
        // to_string gives six decimals, so 0.5 arrives as "0.500000" and becomes "0.5", while 1
        // becomes "1." and then loses its point. The point stops the trimming, so 10 keeps its
        // zero and 0 ends as "0", never as an empty string.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    // Hands over the events and leaves the list empty, so each check sees only what has happened
    // since the previous one.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
};

} // namespace regions_test
