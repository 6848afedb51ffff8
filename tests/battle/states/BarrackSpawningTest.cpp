/*
 * Runs whole enemy regions on the stepped engine clock and checks when their barracks spawn, what
 * orders the spawned enemies get and how a wave ends. Each test builds a Field, describes its
 * region with Stage values, calls Start and then dispatches StartAttackSignal. Most regions have
 * no placed enemies, so the placed wave is over at once and the first barrack begins with the
 * attack. SpawnTimes records the moments of spawning and ExpectNear compares them with the wanted
 * ones.
 */
#include <gtest/gtest.h>

#include "battle/states/RegionTestKit.h"
#include "engine/Time.h"

namespace regions_test {
namespace {

// When a barrack's enemies come out, in seconds from the wave start (each wait counts whole frames, so a
// spawn may come a frame late).
std::vector<float> SpawnTimes(Field& f, Region&, float speedAt, int speedStage, float total) {
    std::vector<float> times;
    // Spawn times are kept relative to this moment, since the engine clock need not stand at zero
    // when a test begins.
    float start = engine::Time::time;
    auto c =
        f.Get<WaveEnemySpawnedSignal>().AddListener([&] { times.push_back(engine::Time::time - start); });
    // The -1.5 lies between the two markers: -2 changes the speed here, while -1 matches neither
    // this check nor the one in the loop.
    if (speedAt < -1.5f) f.Get<TimeManager>().SetTimeIncreasingStage(speedStage); // before the wave starts
    f.Get<StartAttackSignal>().Dispatch();
    float elapsed = 0.f;
    const float frame = 1.f / 60.f;
    // Time advances a single frame per pass, so a speed change lands within a frame of the
    // requested moment.
    while (elapsed < total) {
        if (speedAt >= 0.f && elapsed >= speedAt) {
            f.Get<TimeManager>().SetTimeIncreasingStage(speedStage);
            // Going negative makes the change happen once instead of on each later frame.
            speedAt = -1.f;
        }
        f.engine.StepFrames(1);
        elapsed += frame;
    }
    return times;
}

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, const char* name) {
    // ASSERT leaves this helper when the counts differ, which keeps the loop below from indexing
    // past the shorter list. The calling test carries on.
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 0.1f) << name << " spawn " << i;
}

TEST(BarrackSpawning, GameSpeedAppliesToDelaysAndMidStage) {
    struct Row {
        const char* name;
        float startDelay;
        float speedAt; // seconds after the start; -1: never; -2: before the start
        std::vector<float> spawns;
    };
    // The rate is in spawns per second, so a wait lasts 1 / (rate * speed). Doubling the speed 0.5
    // s into a 1 s wait shortens the whole wait to 0.5 s and the spawn comes at once, not at 0.75
    // s. A start delay keeps the speed it began with: 2 s stays 2 s when the speed changes at 0.5
    // s, giving a first spawn at 2 + 0.5 = 2.5 s, but becomes 1 s if the speed was set before the
    // wave.
    const std::vector<Row> table = {
        {"speed 1", 0.f, -1.f, {1.f, 2.f, 3.f}},
        {"speed 2 in the middle of the first wait", 0.f, 0.5f, {0.5f, 1.f, 1.5f}},
        {"speed 2 after the first spawn", 0.f, 1.2f, {1.f, 1.5f, 2.f}},
        {"speed 2 before the wave starts", 2.f, -2.f, {1.5f, 2.f, 2.5f}},
        {"speed 2 during the start delay", 2.f, 0.5f, {2.5f, 3.f, 3.5f}},
    };
    for (const Row& row : table) {
        Field f;
        Region& r = f.BuildRegion({"r1", 0, 0, {{{Stage(3, 1.f)}, row.startDelay}}});
        f.Start();
        ExpectNear(SpawnTimes(f, r, row.speedAt, 1, 4.f), row.spawns, row.name);
    }
}

TEST(BarrackSpawning, FirstWithoutDelaySpawnsAtTheStageStart) {
    Field f;
    Region& r = f.BuildRegion({"r1", 0, 0, {{{Stage(2, 1.f, true), Stage(1, 2.f)}}}});
    f.Start();
    // The first stage spawns at 0 s and 1 s. The second has rate 2 and no immediate spawn, so it
    // waits 1 / 2 s and spawns at 1.5 s.
    ExpectNear(SpawnTimes(f, r, -1.f, 0, 3.f), {0.f, 1.f, 1.5f}, "stages in order");
}

// A rate from the data that would divide by zero is refused on load and replaced by a safe one.
TEST(BarrackSpawning, RateOfZeroOrBelowIsReplaced) {
    Field f;
    Region& r = f.BuildRegion({"r1", 0, 0, {{{Stage(2, 0.f), Stage(1, -3.f)}}}});
    f.Start();
    EXPECT_EQ(r.barracks[0]->Stages()[0].SpawnRate, 1.f);
    EXPECT_EQ(r.barracks[0]->Stages()[1].SpawnRate, 1.f);
    r.barracks[0]->SetStages({Stage(1, 0.f)});
    EXPECT_EQ(r.barracks[0]->Stages()[0].SpawnRate, 1.f) << "also through the remote level data";
}

TEST(BarrackSpawning, DefendersTakeTheFlagPointsAndAttackersTheCamp) {
    Field f;
    // Five defenders compete for three defence points, so two have to stand elsewhere. At rate 10
    // the six enemies are out in about half a second, well inside the second that is run.
    Region& r = f.BuildRegion({"r1", 0, 0, {{{Stage(5, 10.f, true, true), Stage(1, 10.f, true)}}}});
    int defendersStages = 0;
    auto c = f.Get<DefendersStageSignal>().AddListener([&] { ++defendersStages; });
    f.Start();
    f.Get<StartAttackSignal>().Dispatch();
    f.Seconds(1.f);
    auto enemies = f.Attackers(r);
    ASSERT_EQ(enemies.size(), 6u);
    EXPECT_EQ(defendersStages, 1);
    std::vector<glm::vec3> points;
    int defenders = 0;
    for (auto* e : enemies) {
        if (!e->defender) {
            EXPECT_TRUE(e->attackingCamp);
            // The barrack stands at x = 20 + 8 = 28 and the road runs along z = -5, which makes
            // (28, 0, -5) the closest point.
            EXPECT_NEAR(glm::distance(e->order, glm::vec3(28.f, 0.f, -5.f)), 0.f, 0.05f)
                << "aims at the road's point nearest to the barrack";
            continue;
        }
        ++defenders;
        points.push_back(e->order);
    }
    EXPECT_EQ(defenders, 5);
    int onPoints = 0;
    for (auto& p : points) {
        glm::vec3 local = p - r.flag->transform().position();
        // Exact comparison works because the flag position and the point offsets are small whole
        // numbers, which floats hold without rounding.
        if (local.z == 0.f && local.y == 0.f && (local.x == 1.f || local.x == 2.f || local.x == 3.f))
            ++onPoints;
        else
            EXPECT_LE(glm::length(local), 1.5f + 1e-4f) << "inside the capture circle";
    }
    EXPECT_EQ(onPoints, 3) << "each defence point is given once";
}

TEST(BarrackSpawning, LastWaveAsksForTheOffer) {
    // With one barrack the last wave is also the first barrack wave. With two, the first must not
    // ask, so a single request is expected either way.
    for (int barracks : {1, 2}) {
        Field f;
        std::vector<BarrackSpec> specs(barracks, BarrackSpec{{Stage(1, 1.f, true)}, 0.f, 0.1f});
        Region& r = f.BuildRegion({"r1", 0, 0, specs});
        std::vector<ShowingOrderPopupCase> asked;
        auto c = f.Get<TryShowOfferPopupSignal>().AddListener(
            [&](ShowingOrderPopupCase k) { asked.push_back(k); });
        f.Start();
        f.Get<StartAttackSignal>().Dispatch();
        for (int i = 0; i < barracks; ++i) {
            // 0.3 s covers the immediate spawn and the 0.1 s of hiding, so the deaths that follow
            // let the next barrack begin.
            f.Seconds(0.3f);
            f.KillAll(r);
        }
        EXPECT_EQ(asked, std::vector<ShowingOrderPopupCase>{ShowingOrderPopupCase::OnStartLastWave})
            << barracks << " barracks";
    }
}

TEST(BarrackSpawning, ForceWinsEndTheWave) {
    Field f;
    Region& r = f.BuildRegion({"r1", 0, 0, {{{Stage(3, 1.f), Stage(3, 1.f)}, 0.f, 0.1f}}});
    f.Start();
    f.Get<StartAttackSignal>().Dispatch();
    f.Seconds(1.1f);
    EXPECT_EQ(f.Attackers(r).size(), 1u);
    f.Get<ForceWinStageSignal>().Dispatch();
    f.Seconds(0.05f);
    EXPECT_EQ(f.Attackers(r).size(), 1u) << "the rest of the stage is skipped";
    // The second stage started when the first was cut short at about 1.1 s, and its first wait of
    // 1 s ends at about 2.1 s, just before this step finishes.
    f.Seconds(1.f);
    EXPECT_EQ(f.Attackers(r).size(), 2u) << "the next stage runs";
    f.Get<ForceWinWaveSignal>().Dispatch();
    // Skipping the remaining spawns still leaves the 0.1 s of hiding to run before the barrack is
    // Done.
    f.Seconds(0.2f);
    EXPECT_EQ(r.barracks[0]->State(), BarrackState::Done);
    // Earlier events are thrown away so that the comparison below sees only what the last deaths
    // cause.
    f.TakeEvents();
    f.KillAll(r);
    EXPECT_EQ(f.TakeEvents(), std::vector<std::string>{"FlagCapturingAllowed"});
}

} // namespace
} // namespace regions_test

namespace regions_test {
namespace {

// A game speed of zero from the data counts as normal speed rather than stopping (or dividing by zero).
TEST(BarrackSpawning, GameSpeedOfZeroCountsAsOne) {
    Field f;
    // Assigning into the existing vector keeps the address that the Field constructor gave to
    // TimeManager.
    f.timeSpeeds = {1.f, 0.f};
    Region& r = f.BuildRegion({"r1", 0, 0, {{{Stage(2, 1.f)}, 1.f}}});
    f.Start();
    f.Get<TimeManager>().SetTimeIncreasingStage(1);
    f.Get<StartAttackSignal>().Dispatch();
    // At normal speed the 1 s start delay and two waits of 1 s end at 3 s, so both enemies are out
    // by 3.1 s.
    f.Seconds(3.1f);
    EXPECT_EQ(f.Attackers(r).size(), 2u);
    EXPECT_EQ(engine::Log::CountErrors("Game speed must be above 0"), 1u);
}

} // namespace
} // namespace regions_test
