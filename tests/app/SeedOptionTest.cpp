/*
 * Runs ParseArguments over a table of argument lists, comparing the outcome and then either the
 * parsed seed or the error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramOptions.h"

namespace {

TEST(SeedOption, ParsesANonNegativeNumberAndRefusesOthers) {
    using ironcamp::ParseOutcome;
    struct Case {
        std::vector<std::string> args;
        ParseOutcome outcome;
        std::optional<std::uint64_t> seed;
    };
    // The second row is 2^64 - 1, the largest value a uint64 holds. An option with no value is an
    // error, while no arguments at all is a run with the seed unset.
    const Case cases[] = {
        {{"--seed", "42"}, ParseOutcome::Run, 42},
        {{"--seed", "18446744073709551615"}, ParseOutcome::Run, 18446744073709551615ull},
        {{"--seed", "-1"}, ParseOutcome::Error, std::nullopt},
        {{"--seed", "x"}, ParseOutcome::Error, std::nullopt},
        {{"--seed"}, ParseOutcome::Error, std::nullopt},
        {{}, ParseOutcome::Run, std::nullopt},
    };
    for (const auto& c : cases) {
        ironcamp::ProgramOptions options;
        std::string error;
        EXPECT_EQ(ironcamp::ParseArguments(c.args, options, error), c.outcome);
        // The seed is compared only after a successful parse.
        if (c.outcome == ParseOutcome::Run)
            EXPECT_EQ(options.seed, c.seed);
        else
            EXPECT_NE(error.find("--seed"), std::string::npos) << error;
    }
}

} // namespace
