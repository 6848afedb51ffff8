/*
 * Checks a pool of plain integers through the callbacks it is given: creation hands out 1, 2, 3
 * and so on, and taking, returning and destroying each append a line with the number. The tests
 * compare those lines and the pool's counts to see which object moved, in what order, and what
 * happens at the size limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ObjectPool.h"

namespace {

struct Calls {
    int created = 0;
    std::vector<std::string> events;
};

// The callbacks hold the record by reference, so it must outlive the pool; each test declares it
// first.
engine::ObjectPool<int> MakePool(Calls& calls, std::size_t maxSize) {
    return engine::ObjectPool<int>(
        [&calls] { return ++calls.created; },
        [&calls](int& v) { calls.events.push_back("take " + std::to_string(v)); },
        [&calls](int& v) { calls.events.push_back("return " + std::to_string(v)); },
        [&calls](int& v) { calls.events.push_back("destroy " + std::to_string(v)); }, true, 0, maxSize);
}

TEST(ObjectPoolTest, TakeCreatesWhenEmptyAndReusesTheLastReturned) {
    Calls calls;
    auto pool = MakePool(calls, 5);
    const int a = pool.Take();
    const int b = pool.Take();
    EXPECT_EQ(calls.created, 2);
    EXPECT_EQ(pool.CountActive(), 2u);
    pool.Return(a);
    pool.Return(b);
    EXPECT_EQ(pool.CountIdle(), 2u);
    EXPECT_EQ(pool.Take(), b); // a stack: the most recent first
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(calls.created, 2);
    EXPECT_EQ(calls.events,
              (std::vector<std::string>{"take 1", "take 2", "return 1", "return 2", "take 2", "take 1"}));
}

// The third return finds two idle objects at a limit of 2, so 3 gets its return callback and is
// then destroyed, leaving two in total.
TEST(ObjectPoolTest, ReturnToAFullPoolResetsThenDestroys) {
    Calls calls;
    auto pool = MakePool(calls, 2);
    std::vector<int> taken{pool.Take(), pool.Take(), pool.Take()};
    calls.events.clear();
    for (int v : taken)
        pool.Return(v);
    EXPECT_EQ(pool.CountIdle(), 2u);
    EXPECT_EQ(pool.CountAll(), 2u);
    EXPECT_EQ(calls.events, (std::vector<std::string>{"return 1", "return 2", "return 3", "destroy 3"}));
    // In-use objects are not bounded by the maximum.
    for (int i = 0; i < 10; ++i)
        pool.Take();
    // Two takes reuse the idle objects and eight create new ones, so ten are out at once despite
    // the limit of 2.
    EXPECT_EQ(pool.CountActive(), 10u);
}

TEST(ObjectPoolTest, DoubleReturnIsLoggedAndLeavesThePoolSound) {
    engine::Log::SetEcho(false);
    // Empties the log so that the error count below covers this test's refusal alone.
    engine::Log::ClearBuffer();
    Calls calls;
    auto pool = MakePool(calls, 5);
    const int a = pool.Take();
    EXPECT_TRUE(pool.Return(a));
    calls.events.clear();
    EXPECT_FALSE(pool.Return(a));
    EXPECT_EQ(engine::Log::CountErrors("ObjectPool -> Return -> The object is already in the pool"), 1u);
    EXPECT_TRUE(calls.events.empty()); // refused before any call-back
    EXPECT_EQ(pool.CountIdle(), 1u);
    // The object is handed out once, then a fresh one is created.
    EXPECT_EQ(pool.Take(), a);
    // Had the refused return been stacked anyway, this second take would hand out the same object
    // to two users.
    EXPECT_NE(pool.Take(), a);
    engine::Log::SetEcho(true);
}

TEST(ObjectPoolTest, ClearDestroysTheIdleObjects) {
    Calls calls;
    auto pool = MakePool(calls, 5);
    const int a = pool.Take();
    pool.Take();
    pool.Return(a);
    calls.events.clear();
    pool.Clear();
    EXPECT_EQ(pool.CountIdle(), 0u);
    // The object still taken out stays in the total; clearing destroys only what was idle.
    EXPECT_EQ(pool.CountAll(), 1u);
    EXPECT_EQ(calls.events, (std::vector<std::string>{"destroy 1"}));
}

} // namespace
