#include <gtest/gtest.h>

#include <string>

#include "core/save/SaveSystem.h"
#include "core/save/SaveText.h"
#include "core/save/SaveWriter.h"
#include "support/TempDataDir.h"

// The writer copies each record it is handed (the next copy goes into a record it is done with): what
// reaches the file is the newest record as it was when handed over, whole, with lists that shrank as
// short as they are now, however the hand-overs and the writes interleave.
TEST(SaveWriter, EachHandOverIsACopyAndTheNewestIsWrittenWhole) {
    TempDataDir dir;
    ASSERT_TRUE(SaveSystem::Init());
    SaveWriter writer;
    writer.Reset(std::nullopt, std::nullopt, false);

    SaveInfo record;
    for (int i = 0; i < 40; ++i)
        record.UnlockedTowers.push_back("a tower with a long identifier " + std::to_string(i));
    record.SelectedSkinId = "a skin with a name longer than the short-string room";
    for (int round = 0; round < 60; ++round) {
        record.SoftCount = round;
        record.UnlockedTowers.resize(static_cast<std::size_t>(40 - round % 7));
        record.SelectedSkinId.resize(round % 2 == 0 ? 52 : 10);
        writer.Submit(record);
        if (round % 3 == 0) writer.Wait(); // a written record becomes the next copy's spare
    }
    const SaveInfo handedOver = record;
    record.SoftCount = -1; // changes after the hand-over never reach the file
    record.UnlockedTowers.clear();
    writer.Wait();

    const auto text = SaveSystem::Load();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, SaveInfoToText(handedOver));
}
