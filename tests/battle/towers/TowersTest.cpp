// Towers in the real main scene, made the way a tower point makes them: the template of the kind's path
// instantiated at a tower point of the first region.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "battle/common/BattleSounds.h"
#include "battle/enemy/BaseEnemyView.h"
#include "battle/towers/BulletTowers.h"
#include "battle/towers/ConeTowers.h"
#include "core/pools/EnemiesPool.h"
#include "core/services/TimeManager.h"
#include "di/Context.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "support/TempDataDir.h"

namespace {

// The first region's first tower point: ten units beside the road, which runs down x = 0 to the camp.
const glm::vec3 kPoint{-10.f, 0.f, 31.f};

class TowersTest : public ::testing::Test {
protected:
    // The order matters: content is registered before the scene that uses it loads, and the load
    // is asynchronous, so a few frames pass before the context is expected. Get dereferences that
    // context, so the fatal assertion has to come before the first Get.
    void SetUp() override {
        engine::Input::Reset();
        ironcamp::RegisterGameContent();
        engine.Scenes().LoadSceneAsync("MainScene");
        engine.StepFrames(3);
        ASSERT_NE(di::Context::Current(), nullptr);
        // The manager is given the address of the vector, not a list of values, so Speed can
        // change the game speed later by rewriting the same member.
        Get<TimeManager>().SetTimeIncreasingValues(&speeds);
    }
    // The frame rate is static and outlives the fixture. Without this, the 30 set by the acid test
    // would carry over into the tests after it and change what Frames returns.
    void TearDown() override { engine::Application::targetFrameRate = -1; }

    template <class T> T& Get() { return di::Context::Current()->injectionBinder().Get<T>(); }

    // As a tower point builds: the template under the point's tower container.
    template <class V = BaseTowerView> V& Build(const std::string& path, glm::vec3 at = kPoint) {
        // The container is placed before the tower is instantiated under it, so the tower starts
        // out at the point.
        auto* container = engine::GameObject::Create("TowersContainer");
        container->transform().SetPosition(at);
        auto* tower = engine::Resources::Instantiate(path, container);
        EXPECT_NE(tower, nullptr) << path;
        auto* view = tower ? tower->GetComponent<V>() : nullptr;
        EXPECT_NE(view, nullptr) << path;
        return *view;
    }
    // An attacker that stands where it is put (hit, it chases the hero, at no speed) and does not die
    // of the towers' blows unless told.
    BaseEnemyView& Enemy(glm::vec3 at, float hitPoints = 1e5f) {
        // A pooled view may have served an earlier pass of a loop, so the values the tests rely on
        // are written again on each call. They are set before Reset, while the position and the
        // attacker state come after it.
        IEnemy* e = Get<EnemiesPool>().Pools.at(EnemyType::Default).Take();
        auto& view = dynamic_cast<BaseEnemyView&>(*e);
        view.hitPoints = hitPoints;
        view.minMaxMovingSpeed = {0.f, 0.f};
        view.unfollowDistance = 1e6f;
        view.Reset();
        view.transform().SetPosition(at);
        view.SetAsAttacker();
        return view;
    }
    // The list is cut to the one wanted value and stage 0 then selects it, so any speed can be set
    // without a table of stages.
    void Speed(float value) {
        speeds = {value};
        Get<TimeManager>().SetTimeIncreasingStage(0);
    }
    // Converts game seconds to whole frames at the current target rate, or at 60 when none is set.
    // For example, 1.25 s is 75 frames at 60 and 37.5, rounded to 38, at 30.
    static int Frames(float seconds) {
        const int fps = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60;
        return static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
    }
    void Seconds(float s) { engine.StepFrames(Frames(s)); }
    // Shots in `seconds`: a shot is a new reload start.
    int Shots(BaseTowerView& tower, float seconds) {
        // Stepping one frame at a time lets each change of lastShootTime be seen; two shots within
        // one frame would count as one. The call also moves the game on, so it can serve as a
        // plain wait.
        int shots = 0;
        float last = tower.lastShootTime;
        for (int i = 0; i < Frames(seconds); ++i) {
            engine.StepFrames(1);
            if (tower.lastShootTime != last) ++shots;
            last = tower.lastShootTime;
        }
        return shots;
    }

    // Members are destroyed in reverse order, so the engine goes first, while the temporary folder
    // and the speeds the time manager points to still exist.
    std::vector<float> speeds{1.f};
    TempDataDir dir;
    engine::Engine engine;
};

TEST_F(TowersTest, BulletTowersReloadTwiceAsFastAtGameSpeedTwoWhileConeTowersKeepTheirReload) {
    struct Row {
        const char* path;
        bool followsSpeed;
    };
    const Row rows[] = {
        {"Prefabs/Towers/MachineGun_1", true},          {"Prefabs/Towers/Shotgun_1", true},
        {"Prefabs/Towers/Cannon/DefaultTower", true},   {"Prefabs/Towers/Tesla/DefaultTesla", true},
        {"Prefabs/Towers/Flame_1", false},              {"Prefabs/Towers/Freeze_1", false},
        {"Prefabs/Towers/Acid_1", false},
    };
    for (const Row& row : rows) {
        // Each pass builds a fresh tower and enemy at the same places, so the counts of different
        // kinds are taken under equal conditions. The growing in must end between 1.25 s and 1.35
        // s, as the next checks bracket it.
        auto& tower = Build(row.path);
        Enemy({-3.f, 0.f, 33.f});
        EXPECT_EQ(Shots(tower, 1.25f), 0) << row.path << ": nothing while it grows in";
        Seconds(0.1f);
        EXPECT_TRUE(tower.IsShown) << row.path;
        Speed(1.f);
        // The count of this second is dropped: turning to the target would otherwise take time out
        // of the normal run alone and raise the ratio.
        Shots(tower, 1.f); // aimed
        const int normal = Shots(tower, 20.f);
        Speed(2.f);
        const int fast = Shots(tower, 20.f);
        // Fatal, because normal is the divisor below and a single shot would make the ratio
        // meaningless.
        ASSERT_GT(normal, 1) << row.path;
        // With 20 shots at normal speed, a tower that follows the speed passes with 35 to 45 shots
        // at speed two, and one that keeps its reload with 16 to 24.
        const double ratio = static_cast<double>(fast) / normal;
        if (row.followsSpeed)
            EXPECT_NEAR(ratio, 2.0, 0.25) << row.path << ": " << normal << " then " << fast;
        else
            EXPECT_NEAR(ratio, 1.0, 0.2) << row.path << ": " << normal << " then " << fast;
        // The next row reuses the same spot, so this tower and its enemies must be gone first. The
        // speed returns to one because the next row checks the growing in before it sets a speed
        // itself.
        tower.Hide();
        for (auto* e : engine.FindObjectsOfType<BaseEnemyView>()) e->ProcessDeath(DamageSourceType::Camp);
        Speed(1.f);
        Seconds(3.f);
    }
}

TEST_F(TowersTest, ATowerReplacesATargetThatDiesOrLeaves) {
    auto& tower = Build("Prefabs/Towers/MachineGun_1");
    // The near enemy stands 4 units from the gun and the far one about 9. With only 30 hit points
    // the near one must outlast the fire of the first 2 s, most of which the tower spends growing
    // in.
    auto& near = Enemy({-6.f, 0.f, 31.f}, 30.f);
    auto& far = Enemy({-2.f, 0.f, 35.f});
    Seconds(2.f);
    ASSERT_EQ(tower.Target(), &near) << "the nearest first";
    near.ApplyDamage(1000.f, near.transform(), DamageSourceType::Player);
    engine.StepFrames(1);
    EXPECT_EQ(tower.Target(), &far) << "a dead target is replaced at once";
    // This is 49 units from the tower. The gun gets six frames to let go of a target that left,
    // where a dead one had to be replaced within a single frame.
    far.transform().SetPosition({-10.f, 0.f, 80.f}); // out of range
    Seconds(0.1f);
    EXPECT_EQ(tower.Target(), nullptr);
    EXPECT_TRUE(tower.idleSequence.IsActive()) << "back to its sweep";
}

TEST_F(TowersTest, TheAcidSprayHitsOncePerFrameForItsShootingTimeAtAnyFrameRate) {
    for (int fps : {60, 30}) {
        // Set before anything is built, since Frames and the waits below follow this rate.
        engine::Application::targetFrameRate = fps;
        auto& acid = Build<AcidTowerView>("Prefabs/Towers/Acid_1");
        auto& enemy = Enemy({-4.f, 0.f, 35.f});
        // An effect already running keeps the spray's burning out, so only the spray's own hits count.
        enemy.ApplyEffect(DamageEffectType::Slowing, 1.f, 1000.f);
        // Waits at most ten seconds of game time for the first spray, so a tower that never fires
        // fails the assertion below instead of hanging the test.
        int frames = 0;
        while (!acid.shooting && frames++ < fps * 10) engine.StepFrames(1);
        ASSERT_TRUE(acid.shooting) << fps;
        // Read after the frame that switched shooting on, so a hit in that frame is not counted;
        // the tolerance of one and a half hits covers such edges.
        const float start = enemy.CurrentHitPoints();
        int hitFrames = 0, sprayFrames = 0;
        float last = start;
        while (acid.shooting) {
            engine.StepFrames(1);
            ++sprayFrames;
            if (enemy.CurrentHitPoints() < last) ++hitFrames;
            last = enemy.CurrentHitPoints();
        }
        const float spray = acid.BalanceInfo.ShootingTime;
        EXPECT_NEAR(hitFrames, spray * fps, 1.5) << fps << " fps: one hit a frame";
        EXPECT_GE(sprayFrames, hitFrames);
        // Damage is a rate per second. If it were 30 over a one second spray, 60 fps would give 60
        // hits of 0.5 and 30 fps 30 hits of 1, both 30 in total. The hit count above can't see a
        // wrong amount per hit; this sum can.
        EXPECT_NEAR(start - enemy.CurrentHitPoints(), acid.BalanceInfo.Damage * spray, acid.BalanceInfo.Damage / fps * 1.5f)
            << fps << " fps: the same damage a spray whatever the frame rate";
        // Then it waits its reload before the next spray.
        const float ended = engine::Time::time;
        while (!acid.shooting && engine::Time::time - ended < 5.f) engine.StepFrames(1);
        // The state is polled once a frame, so the measured wait may be off by up to two frames:
        // about 0.033 s at 60 fps and 0.067 s at 30.
        EXPECT_NEAR(engine::Time::time - ended, acid.BalanceInfo.ReloadTime, 2.f / fps);
        acid.Hide();
        enemy.ProcessDeath(DamageSourceType::Camp);
        Seconds(3.f);
    }
}

TEST_F(TowersTest, ConeTowersDriveTheirOwnLoopingSoundsAndAHiddenTowerStopsAndGoes) {
    struct Call {
        std::string what;
        int id;
    };
    std::vector<Call> calls;
    int nextId = 0;
    auto& sounds = Get<BattleSounds>();
    // The lambda holds nextId by reference, so raising it to 1 below still takes effect. The hooks
    // must be in place before the towers are built, as the ids are checked right after building:
    // freeze gets 1 and acid 2.
    sounds.createUniqueSoundId = [&](std::string_view, engine::Handle<engine::GameObject>) { return nextId++; };
    sounds.playById = [&](int id) { calls.push_back({"play", id}); };
    sounds.stopById = [&](int id) { calls.push_back({"stop", id}); };
    sounds.releaseById = [&](int id) { calls.push_back({"release", id}); };
    nextId = 1; // any id a sounds manager might hand out, 0 excluded so a default id would show
    auto& freeze = Build<ConeTowerView>("Prefabs/Towers/Freeze_1", {-10.f, 0.f, 31.f});
    auto& acid = Build<ConeTowerView>("Prefabs/Towers/Acid_1", {10.f, 0.f, 31.f});
    EXPECT_EQ(freeze.SoundId, 1);
    EXPECT_EQ(acid.SoundId, 2);
    // Midway between the towers, about 10.2 units from each, so one enemy sets off both.
    auto& enemy = Enemy({0.f, 0.f, 33.f});
    Seconds(5.f);
    // Counts over the whole recording, which is never cleared between the phases of the test.
    auto count = [&](const char* what, int id) {
        return std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what && c.id == id; });
    };
    EXPECT_GT(count("play", 1), 0);
    EXPECT_GT(count("play", 2), 0);
    EXPECT_EQ(count("play", 0), 0);
    enemy.ProcessDeath(DamageSourceType::Camp);
    engine.StepFrames(2);
    EXPECT_FALSE(freeze.playingSound) << "no target: silent";
    EXPECT_GT(count("stop", 1), 0);

    auto& again = Enemy({0.f, 0.f, 33.f});
    Seconds(3.f);
    ASSERT_TRUE(acid.playingSound);
    // The object is destroyed once the tower has hidden, so later checks go through this handle,
    // which then reads empty. The tower's own fields are read before that wait.
    engine::Handle<engine::GameObject> acidObject(&acid.gameObject());
    const float hp = again.CurrentHitPoints();
    acid.Hide();
    freeze.Hide();
    EXPECT_FALSE(acid.playingSound) << "hiding silences it";
    EXPECT_FALSE(acid.IsShown);
    Seconds(1.f);
    EXPECT_EQ(again.CurrentHitPoints(), hp) << "a hidden tower hurts nobody";
    EXPECT_FALSE(acidObject) << "and is gone";
    EXPECT_EQ(count("release", 2), 1);
    sounds.playById = sounds.stopById = sounds.releaseById = nullptr; // they point into this test's locals
    sounds.createUniqueSoundId = nullptr;
}

TEST_F(TowersTest, AnIdleGunSweepsAroundTheDirectionUpTheRoad) {
    auto& tower = Build("Prefabs/Towers/MachineGun_1", {10.f, 0.f, 31.f});
    // The road runs towards the camp (-z); enemies come from +z: the gun looks 8 units up it.
    const glm::vec3 up = glm::normalize(glm::vec3(0.f, 0.f, 39.f) - glm::vec3(10.f, 0.f, 31.f));
    // Starting from the opposite ends makes the first sample set both values.
    float smallest = 180.f, largest = -180.f;
    for (int i = 0; i < 400; ++i) {
        engine.StepFrames(1);
        const glm::vec3 f = tower.gunTransform->forward();
        // The signed angle from the resting direction to the gun: the dot product gives the cosine
        // part and the y of the cross product tells the side. It is 0 when the gun looks straight
        // up the road and 90 or -90 at a quarter turn.
        const float angle = glm::degrees(std::atan2(glm::cross(up, f).y, glm::dot(up, f)));
        smallest = std::min(smallest, angle);
        largest = std::max(largest, angle);
    }
    // Both ends must be reached within the 400 frames, about 6.7 s at 60 a second, and not passed
    // by more than 2 degrees, the growing in included.
    EXPECT_NEAR(smallest, -tower.idleRotationAngles, 2.f);
    EXPECT_NEAR(largest, tower.idleRotationAngles, 2.f);
}

} // namespace
