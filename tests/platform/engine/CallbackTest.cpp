#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/Callback.h"

namespace {

// Small and large captures (inline and out of line) behave alike: copies are independent, a move
// empties its source, captured objects are released exactly once, and empty callables stay empty.
TEST(Callback, CopiesMovesAndReleasesCapturesInlineAndOutOfLine) {
    auto token = std::make_shared<int>(0);
    std::array<int, 32> big{};
    big[31] = 5;
    {
        int calls = 0;
        engine::Callback<int(int)> small = [token, &calls](int x) { return x + ++calls; };
        engine::Callback<int(int)> large = [token, big](int x) { return x + big[31]; };
        EXPECT_EQ(token.use_count(), 3);

        engine::Callback<int(int)> smallCopy = small, largeCopy = large;
        EXPECT_EQ(token.use_count(), 5);
        EXPECT_EQ(small(10), 11);
        EXPECT_EQ(smallCopy(10), 12); // shares the referenced counter, not a copy of it
        EXPECT_EQ(largeCopy(1), 6);

        engine::Callback<int(int)> moved = std::move(large);
        EXPECT_FALSE(large);
        EXPECT_EQ(moved(2), 7);
        EXPECT_EQ(token.use_count(), 5);

        small = nullptr;
        largeCopy = smallCopy;
        EXPECT_EQ(token.use_count(), 4);
        EXPECT_EQ(largeCopy(0), 3);
    }
    EXPECT_EQ(token.use_count(), 1);

    // A mutable lambda keeps its own state per copy.
    engine::Callback<int()> counter = [n = 0]() mutable { return ++n; };
    engine::Callback<int()> other = counter;
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(other(), 1);

    EXPECT_FALSE(engine::Callback<void()>(std::function<void()>{}));
    EXPECT_FALSE(engine::Callback<void()>(static_cast<void (*)()>(nullptr)));
    EXPECT_TRUE(engine::Callback<void()>(std::function<void()>([] {})));
    EXPECT_THROW(engine::Callback<void()>{}(), std::bad_function_call);
}

} // namespace
