/*
 * Checks how the phrase families turn kills, pickups, camp damage and tower upgrades into offers,
 * without a scene or anything that shows them. Each test creates an engine, puts a family on a
 * Bench, fills in its records and arms it. It then calls the family's Process method directly and
 * compares the ids that fired, in order. Records must be added before Arm, which connects only to
 * the events present when it runs.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "interface/phrases/PhraseEvents.h"

namespace {

// A family on its own (in a running engine): its records' offers are counted by id, on a clock the test
// sets.
template <class Family> struct Bench {
    // Creates the object as the bench is built, so the engine must be declared before the bench.
    Family* family = &engine::GameObject::Create("Family")->AddComponent<Family>();
    double clock = 0.0;
    std::vector<std::string> fired;
    // Declared after fired and so destroyed before it, which ends the connections while the list
    // they write to still exists.
    std::vector<engine::ScopedConnection> connections;

    // The reference points into the family's records, so finish setting one before the next Add,
    // which may move them.
    auto& Add(const char* id, float chance = 1.f) {
        auto& r = family->records.emplace_back();
        r.Id = id;
        r.ShowingChance = chance;
        return r;
    }
    // Both lambdas capture this, so a bench must stay where it is once armed.
    void Arm() {
        family->now = [this] { return clock; };
        family->InitCastedEvents();
        for (PhraseEvent* p : family->Events())
            connections.emplace_back(
                p->InvokeSignal.Connect([this](PhraseEvent& e) { fired.push_back(e.Id); }));
    }
};

TEST(PhraseTriggers, KillStreaksCountKillsWithinTheDelayAndFireOnTheirCountOnly) {
    engine::Engine engine;
    Bench<EnemyKilledPhraseEvents> b;
    b.family->maxKillstreakDelay = 1.5f;
    b.Add("three").KillStreak = 3;
    auto& planes = b.Add("second plane");
    planes.KillStreak = 2;
    // Types limits only the kill that completes the streak: this record fires at 1 s on the first
    // plane killed, because the default enemy before it counted as well.
    planes.AllTypes = false;
    planes.Types = {EnemyType::Plane};
    b.Arm();
    // The first four kills are 1 s apart, within the 1.5 s limit, so the streak climbs to 4. The
    // gap from 3 s to 5 s is 2 s, so it starts again at 1.
    const struct {
        double at;
        EnemyType type;
        int streak;
    } kills[] = {{0, EnemyType::Default, 1},
                 {1, EnemyType::Plane, 2},
                 {2, EnemyType::Default, 3},
                 {3, EnemyType::Default, 4},
                 {5, EnemyType::Default, 1}};
    for (const auto& k : kills) {
        b.clock = k.at;
        b.family->ProcessEnemyKilled(k.type);
        EXPECT_EQ(b.family->KillStreak(), k.streak) << k.at;
    }
    EXPECT_EQ(b.fired, (std::vector<std::string>{"second plane", "three"})) << "not on the fourth kill";
}

TEST(PhraseTriggers, PickupStreaksShareOneLastPickupTime) {
    engine::Engine engine;
    Bench<CurrencyCollectedPhraseEvents> b;
    b.family->maxCollectingStreakDelay = 1.f;
    auto& third = b.Add("third soft");
    third.currencyType = CurrencyType::Soft;
    // Compared with the number of pickups in the streak, since no amount is passed to the family.
    third.collectedAmount = 3;
    b.Arm();
    b.family->ProcessCurrencyAdded(CurrencyType::Soft); // 0 s
    b.clock = 0.8;
    b.family->ProcessCurrencyAdded(CurrencyType::Hard); // keeps the soft streak alive
    b.clock = 1.6;
    // This comes 1.6 s after the last soft pickup, over the 1 s limit, but only 0.8 s after the
    // hard one, so the streak grows to 2.
    b.family->ProcessCurrencyAdded(CurrencyType::Soft);
    EXPECT_EQ(b.family->Streak(CurrencyType::Soft), 2);
    b.clock = 2.5;
    b.family->ProcessCurrencyAdded(CurrencyType::Soft);
    EXPECT_EQ(b.fired, (std::vector<std::string>{"third soft"}));
    b.clock = 4.0; // longer ago than the delay: a running streak restarts
    b.family->ProcessCurrencyAdded(CurrencyType::Soft);
    EXPECT_EQ(b.family->Streak(CurrencyType::Soft), 1);
    b.family->ProcessCurrencyAdded(CurrencyType::Ticket); // no streak of its own: ignored
    EXPECT_EQ(b.family->Streak(CurrencyType::Ticket), 0);
}

TEST(PhraseTriggers, ChancesAndConditionsOfTheStrictFamilies) {
    engine::Engine engine;
    Bench<CampDamagedPhraseEvents> camp;
    auto& half = camp.Add("half");
    half.hitpointsInterval = {0.2f, 0.5f};
    // The interval covers every fraction sent below, so only the chance of 0 can keep this record
    // silent.
    camp.Add("never", 0.f).hitpointsInterval = {0.f, 1.f};
    auto& region = camp.Add("region 2");
    region.useStateNumber = true;
    region.stateNumber = 2;
    camp.Arm();
    // Of these, 0.5 and 0.2 are the ends of "half" and fire it, while 0.51 and 0.1 lie just
    // outside.
    for (float fraction : {0.5f, 0.2f, 0.51f, 0.1f})
        camp.family->ProcessCampDamaged(fraction);
    EXPECT_EQ(camp.fired, (std::vector<std::string>{"half", "half"})) << "both ends of the interval count";

    Bench<TowerUpgradePhraseEvents> tower;
    tower.Add("cannon").towerId = "Default";
    tower.Add("cannon never", 0.f).towerId = "Default";
    tower.Arm();
    tower.family->ProcessTowerUpgraded("Upgraded_1");
    tower.family->ProcessTowerUpgraded("Default");
    EXPECT_EQ(tower.fired, (std::vector<std::string>{"cannon"}));

    Bench<EnemyKilledPhraseEvents> kills;
    kills.Add("sure", 1.f).KillStreak = 1;
    kills.Arm();
    for (int i = 0; i < 20; ++i) {
        // Ten seconds between kills makes each one a new streak of 1; a streak that ran on to 2
        // would no longer match the record.
        kills.clock += 10.0;
        kills.family->ProcessEnemyKilled(EnemyType::Default);
    }
    EXPECT_EQ(kills.fired.size(), 20u) << "a chance of 1 always fires";
}

} // namespace
