/*
 * Checks that a save record turns into JSON text and comes back without loss, and that dates and
 * balance records keep their own text rules. A record goes through SaveInfoToText, and
 * SaveInfoFromText gives back an optional record together with a list of issues. Most checks
 * compare texts rather than records, so key order, number forms and the choice between null and an
 * empty list are part of what is fixed here. A change to a default, a member's place or an
 * enumeration's value will therefore show up as a changed text.
 */
#include <gtest/gtest.h>

#include "core/balance/BalanceRecords.h"
#include "core/save/SaveText.h"

namespace {

// Every member but Music gets a value that differs from a new record's, so a member the reader
// skips falls back to its default and changes the second text of a round trip. A member added to
// the record needs a line here for the same cover.
SaveInfo FullRecord() {
    SaveInfo s;
    s.PlayerUpgradingStage = 3;
    // This list is optional: it can be absent, which is written as null, or present.
    s.CampStatsInfos = std::vector<CurrentCampStatsInfo>{{CampStatsType::HitPoints, 2, 40}};
    s.SavedTowerInfos = {{"tp_1", "", 2, 30}, {"tp_2", "machinegun_1", 0, 15}};
    s.SavedStates = {{"state_1", 3}, {"state_2", 1}};
    s.SelectedWeaponId = "shotgun";
    s.SavedWeaponInfos = std::vector<SavedWeaponInfo>{{"pistol", 2, true}, {"shotgun", 1, true}};
    s.UnlockedTowers = {"flame_1"};
    // The fractions in this record, such as 412.5 and 640.25, are exact in binary, so widening
    // them to double adds no digits.
    s.PlayerXp = 412.5f;
    s.SoftCount = 1234;
    s.HardCount = 17;
    s.TicketCount = 3;
    s.SavedCampUpgradePrice = 55;
    s.IsLastAdRewarded = true;
    // ParseDateTime gives an optional that is dereferenced unchecked, so the literals here have to
    // be valid dates. The seven fraction digits use the full precision of the written form.
    s.LastInterDate = *ParseDateTime("2026-12-24T18:05:09.1234567");
    s.LastRewardedDate = *ParseDateTime("2026-12-25T08:00:00");
    s.BundleId = "0.1.0";
    s.ProgressResetted = true;
    s.AvoidCollisionPopupShown = true;
    s.Vibrations = false;
    s.Sounds = false;
    s.Music = true;
    s.DoneTutorials = {TutorialType::Basic, TutorialType::Basic_CurrencyCollecting};
    s.UnlockedSkins = {"desert"};
    s.ShowedOnceHints = {"hint_camp"};
    s.SelectedSkinId = "desert";
    s.NoAdsPurchased = true;
    s.IsAnyPurchaseDone = true;
    s.RestoredPurchases = {"com.ironcamp.no_ads"};
    s.BoughtPurchases = {"com.ironcamp.starter_pack"};
    s.SavedDailyDatas = {{CurrencyType::Hard, 4, *ParseDateTime("2026-12-26T00:00:00"), true}};
    s.ShowingOffers = {
        {"starter_pack", true, *ParseDateTime("2026-12-26T10:00:00"), *ParseDateTime("2026-12-27T10:00:00")}};
    s.LockedOffers = {{"no_ads", false, MinDateTime(), MinDateTime()}};
    s.ShowedOncePhrasesIds = {"hello"};
    s.BaseHealed = true;
    s.AddedHoursTime = 48.f;
    s.CampHP = 640.25f;
    s.ShowedHandTutorial = true;
    s.WatchedRewarded = 9;
    s.DoneLevelsCountingRewardeds = 4;
    s.ShowIntersByTimer = true;
    s.LastSpeedChangeTime = 12.5f;
    s.FirtStartDate = *ParseDateTime("2026-12-01T09:30:00.5");
    s.SavedClasterEvents = {{ClasterEventType::RV_Watched, 5}, {ClasterEventType::Retention, 2}};
    s.TriedWeapon = {"rifle"};
    return s;
}

TEST(SaveInfo, FullRecordRoundTripGivesTheSameText) {
    const std::string text = SaveInfoToText(FullRecord());
    auto back = SaveInfoFromText(text);
    ASSERT_TRUE(back.info);
    EXPECT_TRUE(back.issues.empty());
    // Equal texts prove that the reader keeps what the writer wrote, but not that the writer wrote
    // everything. The direct date comparisons and the literal fragments below cover that side.
    EXPECT_EQ(SaveInfoToText(*back.info), text);
    // If the writer cut the fraction .1234567, both texts would still agree, so the dates are
    // compared with the source record.
    EXPECT_EQ(back.info->LastInterDate, FullRecord().LastInterDate);
    EXPECT_EQ(back.info->FirtStartDate, FullRecord().FirtStartDate);
    // Keys in member order, enumerations as integers, dates as ISO 8601, the map keyed by member names.
    EXPECT_EQ(text.rfind("{\"PlayerUpgradingStage\":3,\"CampStatsInfos\":[{\"Type\":0,", 0), 0u);
    // Basic is written as 0 and Basic_CurrencyCollecting as 2, so renumbering the enumeration
    // would change the meaning of stored saves.
    EXPECT_NE(text.find("\"DoneTutorials\":[0,2]"), std::string::npos);
    EXPECT_NE(text.find("\"LastInterDate\":\"2026-12-24T18:05:09.1234567\""), std::string::npos);
    EXPECT_NE(text.find("\"LockedOffers\":[{\"Id\":\"no_ads\",\"IsUnlockable\":false,\"StartDate\":\"0001-01-"
                        "01T00:00:00\""),
              std::string::npos);
    EXPECT_NE(text.find("\"SavedClasterEvents\":{\"RV_Watched\":5,\"Retention\":2}"), std::string::npos);
}

// The text is exactly what the JSON library dumps for the same document: widened floats with their
// seventeen digits, whole numbers with ".0", texts escaped, bytes that are not UTF-8 replaced.
TEST(SaveInfo, TextIsTheDumpOfItsDocumentForAwkwardValues) {
    SaveInfo s = FullRecord();
    // Widened to double this is 0.10000000149011612, and that longer form is what the text has to
    // hold, not 0.1.
    s.PlayerXp = 0.1f;
    // Close to the largest finite float, which is about 3.4028e38; JSON has no way to write
    // infinity.
    s.CampHP = 3.4e38f;
    s.AddedHoursTime = 1e-5f;
    s.LastSpeedChangeTime = 16.6666f;
    // The space after \x01 ends the hex escape. Without it the e of "end" would be read as one
    // more hex digit.
    s.SelectedSkinId = "quote\" back\\ tab\t nl\n \x01 end";
    // The bytes ff and fe never occur in UTF-8, and each becomes its own replacement character, EF
    // BF BD, as checked below. The empty text must stay in the list as an element.
    s.UnlockedSkins = {"über", "bad \xff\xfe byte", ""};
    s.SavedTowerInfos = {{"tp_\"1", "日本", -7, 2147483647}};
    const std::string text = SaveInfoToText(s);
    // Parsing and dumping again gives the same text only if the document type keeps keys in the
    // order they were read. The -1 asks for compact output, and false leaves characters such as ü
    // unescaped.
    EXPECT_EQ(text, json::Json::parse(text).dump(-1, ' ', false, json::Json::error_handler_t::replace));
    EXPECT_NE(text.find("\"PlayerXp\":" + nlohmann::json(static_cast<double>(0.1f)).dump() + ","), std::string::npos);
    EXPECT_NE(text.find("\"AddedHoursTime\":" + nlohmann::json(static_cast<double>(1e-5f)).dump() + ","),
              std::string::npos);
    EXPECT_NE(text.find(R"("SelectedSkinId":"quote\" back\\ tab\t nl\n \u0001 end")"), std::string::npos);
    EXPECT_NE(text.find("\"bad \xEF\xBF\xBD\xEF\xBF\xBD byte\""), std::string::npos);
    std::string reused = "old text";
    // The target already holds text, which has to be replaced and not appended to.
    WriteSaveText(s, reused);
    EXPECT_EQ(reused, text);
}

TEST(SaveInfo, NewRecordWritesNullRepairMembersAndReadsBackUnchanged) {
    // The defaults of a new record, member by member and in key order.
    const std::string text = SaveInfoToText(SaveInfo{});
    // The two optional lists and the texts SelectedWeaponId and BundleId start as null, while
    // SelectedSkinId starts as an empty text and the other lists as []. The price starts at -1,
    // and Vibrations, Sounds and Music start as true.
    EXPECT_EQ(text,
              R"({"PlayerUpgradingStage":0,"CampStatsInfos":null,"SavedTowerInfos":[],"SavedStates":[],)"
              R"("SelectedWeaponId":null,"SavedWeaponInfos":null,"UnlockedTowers":[],"PlayerXp":0.0,"SoftCount":0,)"
              R"("HardCount":0,"TicketCount":0,"SavedCampUpgradePrice":-1,"IsLastAdRewarded":false,)"
              R"("LastInterDate":"0001-01-01T00:00:00","LastRewardedDate":"0001-01-01T00:00:00","BundleId":null,)"
              R"("ProgressResetted":false,"AvoidCollisionPopupShown":false,"Vibrations":true,"Sounds":true,)"
              R"("Music":true,"DoneTutorials":[],"UnlockedSkins":[],"ShowedOnceHints":[],"SelectedSkinId":"",)"
              R"("NoAdsPurchased":false,"IsAnyPurchaseDone":false,"RestoredPurchases":[],"BoughtPurchases":[],)"
              R"("SavedDailyDatas":[],"ShowingOffers":[],"LockedOffers":[],"ShowedOncePhrasesIds":[],)"
              R"("BaseHealed":false,"AddedHoursTime":0.0,"CampHP":0.0,"ShowedHandTutorial":false,)"
              R"("WatchedRewarded":0,"DoneLevelsCountingRewardeds":0,"ShowIntersByTimer":false,)"
              R"("LastSpeedChangeTime":0.0,"FirtStartDate":"0001-01-01T00:00:00","SavedClasterEvents":{},)"
              R"("TriedWeapon":[]})");
    auto back = SaveInfoFromText(text);
    ASSERT_TRUE(back.info);
    // A null has to come back as an absent list. Read as an empty one, it would be written as []
    // and the text would change.
    EXPECT_FALSE(back.info->CampStatsInfos);
    EXPECT_FALSE(back.info->SavedWeaponInfos);
    EXPECT_EQ(SaveInfoToText(*back.info), text);
}

TEST(SaveInfo, MissingKeysKeepNewRecordValues) {
    // Absent keys are no issue and leave the default in place. Sounds being true and the price
    // being -1 show that the default is kept and not a zero.
    auto back = SaveInfoFromText(R"({"SoftCount": 120, "Vibrations": false})");
    ASSERT_TRUE(back.info);
    EXPECT_TRUE(back.issues.empty());
    EXPECT_EQ(back.info->SoftCount, 120);
    EXPECT_FALSE(back.info->Vibrations);
    EXPECT_TRUE(back.info->Sounds);
    EXPECT_EQ(back.info->SavedCampUpgradePrice, -1);
    EXPECT_TRUE(back.info->TriedWeapon.empty());
    EXPECT_EQ(back.info->FirtStartDate, MinDateTime());
}

TEST(SaveInfo, DateTimeTexts) {
    struct Case {
        const char* text;
        const char* written; // null: not a date-time
    };
    // A fraction is written with seven digits or left out when it is zero, so .25 comes back as
    // .2500000. An offset is accepted but dropped without shifting the hour. Days that do not
    // exist, hour 24, a date without a time and an offset of one digit are refused.
    const Case cases[] = {
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {"2026-02-28T23:59:59.9999999", "2026-02-28T23:59:59.9999999"},
        {"2026-05-01T10:00:00.25", "2026-05-01T10:00:00.2500000"},
        {"2026-05-01T10:00:00+02:00", "2026-05-01T10:00:00"}, // the wall-clock time is kept
        {"2026-05-01T10:00:00Z", "2026-05-01T10:00:00"},
        {"2026-02-30T10:00:00", nullptr},
        {"2026-05-01T24:00:00", nullptr},
        {"2026-05-01", nullptr},
        {"yesterday", nullptr},
        {"2026-05-01T10:00:00+2", nullptr},
    };
    for (const auto& c : cases) {
        auto parsed = ParseDateTime(c.text);
        if (!c.written) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        // Stops the test here on a failed parse, since the next line dereferences the result.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(FormatDateTime(*parsed), c.written);
    }
}

TEST(BalanceRecords, ConditionalMembersAreWrittenOnlyWhereTheyApply) {
    BalanceTowerInfo bullet;
    bullet.DamageType = TowerDamageType::Bullet;
    bullet.DamageRangeAngles = 30.f;
    EXPECT_FALSE(Write(bullet).contains("DamageRangeAngles"));
    BalanceTowerInfo read;
    // The angle was set to 30 but left out for a Bullet tower, so the reader finds no key and the
    // new record keeps its 0. A value that does not apply is lost on the way.
    Read(Write(bullet), read, json::Reader{});
    EXPECT_EQ(read.DamageRangeAngles, 0.f);
    bullet.DamageType = TowerDamageType::Flame;
    EXPECT_TRUE(Write(bullet).contains("DamageRangeAngles"));

    BalanceBulletInfo plain;
    EXPECT_FALSE(Write(plain).contains("EffectAmount"));
    EXPECT_FALSE(Write(plain).contains("EffectDuration"));
    EXPECT_EQ(Write(plain)["LifeTimeDistance"], 10.0);
    // The effect type alone decides here: with Slowing the amount is written although it was never
    // set.
    plain.DamageEffect = DamageEffectType::Slowing;
    EXPECT_TRUE(Write(plain).contains("EffectAmount"));
}

} // namespace
