#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ObjectName.h"

// Names share one stored text per distinct name; copies and renames keep each name's own text, and the
// sweeps that drop unused names (thousands of made-up names) never touch a name still in use.
TEST(ObjectName, NamesKeepTheirTextAcrossCopiesRenamesAndSweeps) {
    const std::string longName = "a name longer than the short-string room";
    engine::ObjectName kept(longName);
    engine::ObjectName copy = kept;
    EXPECT_EQ(&copy.str(), &kept.str()) << "one stored text per name";

    std::vector<engine::ObjectName> held;
    for (int i = 0; i < 5000; ++i) {
        engine::ObjectName made("made up name number " + std::to_string(i));
        if (i % 1000 == 0) held.push_back(made);
    }
    copy = engine::ObjectName("short");
    copy = copy; // a name given to itself stays
    EXPECT_EQ(kept.str(), longName);
    EXPECT_EQ(copy.str(), "short");
    for (std::size_t k = 0; k < held.size(); ++k)
        EXPECT_EQ(held[k].str(), "made up name number " + std::to_string(k * 1000));
    EXPECT_EQ(&engine::ObjectName("made up name number 0").str(), &held[0].str());
    EXPECT_EQ(engine::ObjectName("").str(), "");
}
