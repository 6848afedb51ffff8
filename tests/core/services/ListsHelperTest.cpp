/*
 * Checks the list helpers and the random service they draw from. The helpers use the shared
 * RandomService, so seeding it makes a draw or a shuffle repeatable. An empty list gives the
 * element type's default value instead of failing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/services/ListsHelper.h"
#include "core/services/RandomService.h"
#include "engine/Log.h"

namespace {

TEST(ListsHelperTest, LastAndRandomElement) {
    EXPECT_EQ(ListsHelper::Last(std::vector<int>{}), 0);
    EXPECT_EQ(ListsHelper::Last(std::vector<int>{4, 5}), 5);

    std::vector<int> one{7};
    EXPECT_EQ(ListsHelper::RandomElement(one, true), 7);
    EXPECT_TRUE(one.empty());

    engine::Log::SetEcho(false);
    engine::Log::ClearBuffer();
    // The list is empty because the draw above removed its one element.
    EXPECT_EQ(ListsHelper::RandomElement(one), 0);
    EXPECT_EQ(engine::Log::CountErrors("ListsHelper -> RandomElement -> Empty list"), 1u);
    engine::Log::SetEcho(true);

    // Removal takes the first occurrence of the drawn value.
    std::vector<int> twins{3, 3, 9};
    RandomService::Shared().Seed(1);
    const int drawn = ListsHelper::RandomElement(twins, true);
    EXPECT_EQ(twins.size(), 2u);
    // If 3 was drawn, one of the two is left; if 9 was drawn, none is.
    EXPECT_EQ(std::count(twins.begin(), twins.end(), drawn), drawn == 3 ? 1 : 0);
}

TEST(ListsHelperTest, ShuffleIsAPermutationAndRepeatsWithTheSeed) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    RandomService::Shared().Seed(42);
    ListsHelper::Shuffle(a);
    RandomService::Shared().Seed(42);
    ListsHelper::Shuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(RandomServiceTest, RangesStayInBoundsAndCoverThem) {
    auto& random = RandomService::Shared();
    random.Seed(7);
    bool seen[4] = {};
    for (int i = 0; i < 400; ++i) {
        const int v = random.Range(0, 4);
        // The bounds are asserted before the value is used as an index into seen. The upper bound
        // is excluded for integers but allowed for floats.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen[v] = true;
        const float f = random.Range(0.f, 1.f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    EXPECT_EQ(random.Range(5, 5), 5);
    // A reversed range gives its first bound back.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_FLOAT_EQ(random.Range(2.f, 2.f), 2.f);
}

} // namespace
