#include <algorithm>

#include <gtest/gtest.h>

#include "battle/currency/CurrencyContainerView.h"
#include "battle/player/PlayerCharacterView.h"
#include "core/currency/CurrencyManager.h"
#include "core/hints/HintsManager.h"
#include "core/hints/NavigationHint.h"
#include "core/model/IGameModel.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "core/views/SceneViewInfo.h"
#include "engine/GameObject.h"
#include "interface/tutorials/TutorialScene.h"
#include "interface/tutorials/TutorialSceneFixture.h"

namespace {

using Strings = std::vector<std::string>;

class BasicTutorialTest : public TutorialSceneFixture {
protected:
    void Load(const std::string& saved = "") {
        if (!saved.empty()) Seed(saved);
        LoadMainScene();
        engine.StepFrames(1);
    }
    int Soft() { return Get<CurrencyManager>().Balance(CurrencyType::Soft); }
    long DoneCount(TutorialType type) {
        const auto& done = Get<DataManager>().GetSaveInfo().DoneTutorials;
        return std::count(done.begin(), done.end(), type);
    }
    // The hero walks onto the starting gold and picks it up, as a player does.
    void CollectGold() {
        auto piles = engine.FindObjectsOfType<CurrencyContainerView>();
        ASSERT_EQ(piles.size(), 1u);
        auto* hero = engine.FindObjectOfType<PlayerCharacterView>();
        ASSERT_NE(hero, nullptr);
        if (!Get<IGameModel>().IsGameGoing()) StartPlay();
        engine.StepFrames(40); // the coins have fallen, the lock is over
        hero->transform().SetPosition(piles[0]->transform().position());
        for (int i = 0; i < 120 && !engine.FindObjectsOfType<CurrencyContainerView>().empty(); ++i)
            engine.StepFrames(1);
        ASSERT_TRUE(engine.FindObjectsOfType<CurrencyContainerView>().empty()) << "collected";
    }
    void TowerBuilt() { Get<TowerUpgradedSignal>().Dispatch("-1_0", "Cannon"); }
    void PopupUnloading(SceneViewType type) {
        SceneViewInfo info(type, {}, true);
        Get<OnSceneViewUnloadingStartedSignal>().Dispatch(info);
    }
};

TEST_F(BasicTutorialTest, AFreshSaveDropsTheGoldAndWalksTheStepsOnce) {
    Load();
    auto piles = engine.FindObjectsOfType<CurrencyContainerView>();
    ASSERT_EQ(piles.size(), 1u);
    EXPECT_TRUE(piles[0]->IsTutorial());
    const glm::vec3 pile = piles[0]->transform().position(), drop = Tutorial().initCurrencyPoint->position();
    EXPECT_LT(glm::distance(glm::vec2(pile.x, pile.z), glm::vec2(drop.x, drop.z)), 0.01f);
    EXPECT_EQ(ArrowTarget(), "InitCurrencyPoint") << "the first hint, one frame after registration";
    EXPECT_EQ(RequestIds(), (Strings{"hint_currency", "hint_tower", "hint_attack_tutorial"})) << "its chain";
    NavigationHint* startLevel = Get<HintsManager>().GetHintByType(HintType::StartLevel);
    ASSERT_NE(startLevel, nullptr);
    EXPECT_TRUE(startLevel->IsActivated()) << "skipped: its chain is passed over";

    CollectGold();
    EXPECT_EQ(ArrowTarget(), "TowerPoint_player_state_1");
    TowerBuilt();
    TowerBuilt(); // a second tower reports nothing more
    EXPECT_EQ(ArrowTarget(), "AttackPoint");
    Get<CurrencyManager>().AddCurrency(CurrencyType::Soft, 5);
    EXPECT_EQ(Steps(), (Strings{"Complete 0", "Start 1", "Complete 1", "Start 2"}));

    Get<DataManager>().GetSaveInfo().SavedTowerInfos.push_back({"-1_0", "", 1, 160});
    Get<StartAttackSignal>().Dispatch();
    Get<StartAttackSignal>().Dispatch(); // the next region's attack in the same session
    EXPECT_EQ(DoneCount(TutorialType::Basic), 1) << "saved once";
    Get<DataManager>().FlushAndWait();
    auto text = SaveSystem::Load();
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"DoneTutorials\":[2,0]"), std::string::npos) << "written at once";
    Get<FlagCapturingAllowedSignal>().Dispatch();
    Get<ProcessStateWinSignal>().Dispatch();
    EXPECT_EQ(Steps(), (Strings{"Complete 0", "Start 1", "Complete 1", "Start 2", "Complete 2", "Start 3",
                                "Complete 3"}));

    // Other popups change nothing; the upgrade popup closing is the last step, after which nothing listens.
    PopupUnloading(SceneViewType::StateWinPopup);
    EXPECT_FALSE(TutorialSteps()->IsFinished());
    PopupUnloading(SceneViewType::UpgradePlayerPopup);
    EXPECT_TRUE(TutorialSteps()->IsFinished());
    const auto reported = Steps().size();
    TowerBuilt();
    Get<FlagCapturingAllowedSignal>().Dispatch();
    Get<ProcessStateWinSignal>().Dispatch();
    PopupUnloading(SceneViewType::UpgradePlayerPopup);
    EXPECT_EQ(Steps().size(), reported);
}

// An attack started before the tower (or the gold) fails the step the player stands at; the steps left
// out are passed over and report nothing later, and the attack is reported as its own step.
struct EarlyAttack {
    const char* save;
    Strings atAttack;
    friend void PrintTo(const EarlyAttack& c, std::ostream* os) { *os << "save {" << c.save << "}"; }
};
class BasicTutorialEarlyAttackTest : public BasicTutorialTest,
                                     public ::testing::WithParamInterface<EarlyAttack> {};

TEST_P(BasicTutorialEarlyAttackTest, FailsTheStepStoodAtAndReportsEachStepOnce) {
    const EarlyAttack& c = GetParam();
    Load(c.save);
    Get<StartAttackSignal>().Dispatch();
    EXPECT_EQ(Steps(), c.atAttack);
    EXPECT_TRUE(RequestIds().empty()) << "the arrow leaves the steps passed over";
    if (!engine.FindObjectsOfType<CurrencyContainerView>().empty()) CollectGold();
    TowerBuilt();
    Get<FlagCapturingAllowedSignal>().Dispatch();
    Get<ProcessStateWinSignal>().Dispatch();
    Strings all = c.atAttack;
    all.insert(all.end(), {"Start 3", "Complete 3"});
    EXPECT_EQ(Steps(), all);
}

INSTANTIATE_TEST_SUITE_P(StepsLeftOut, BasicTutorialEarlyAttackTest,
                         ::testing::Values(EarlyAttack{"\"DoneTutorials\":[2],\"SoftCount\":100",
                                                       {"Fail 1", "Start 2", "Complete 2"}},
                                           EarlyAttack{"", {"Fail 0", "Start 2", "Complete 2"}}));

// A reload resumes at the step the save shows: the gold collected and a tower paid for.
TEST_F(BasicTutorialTest, AReloadResumesAtTheAttackStep) {
    Load("\"DoneTutorials\":[2],\"SoftCount\":20,\"SavedTowerInfos\":[{\"Id\":\"-1_0\",\"StageNumber\":1}]");
    EXPECT_TRUE(engine.FindObjectsOfType<CurrencyContainerView>().empty());
    EXPECT_EQ(Tutorial().TargetNum(), 2);
    EXPECT_EQ(ArrowTarget(), "AttackPoint");
    EXPECT_EQ(RequestIds(), (Strings{"hint_attack_tutorial"}));
    // Steps the save has passed do not move the tutorial on again.
    Get<CurrencyManager>().AddCurrency(CurrencyType::Soft, 50);
    TowerBuilt();
    EXPECT_EQ(Tutorial().TargetNum(), 2);
    EXPECT_TRUE(Steps().empty());
}

// After the first win, closing the upgrade popup with less gold than the starting amount moves the arrow
// on to the next hint; with at least that much it points at the current one again.
class BasicTutorialAfterWinTest : public BasicTutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(BasicTutorialAfterWinTest, ClosingTheUpgradePopupPointsOnOrBack) {
    const int soft = GetParam();
    Load("\"DoneTutorials\":[2],\"SoftCount\":" + std::to_string(soft) +
         ",\"SavedTowerInfos\":[{\"Id\":\"-1_0\",\"StageNumber\":1}]");
    NavigationHint* flag = Get<HintsManager>().GetHintByType(HintType::Flag);
    ASSERT_NE(flag, nullptr);
    flag->Target = &engine::GameObject::Create("FlagStandIn")->transform();
    Get<StartAttackSignal>().Dispatch();
    Get<ProcessStateWinSignal>().Dispatch();
    ASSERT_EQ(Tutorial().GetCurrent(), flag);
    PopupUnloading(SceneViewType::UpgradePlayerPopup);
    if (soft < 100) {
        EXPECT_EQ(Tutorial().TargetNum(), 4) << "past the last hint";
        EXPECT_TRUE(flag->IsActivated()) << "skipped";
        EXPECT_TRUE(RequestIds().empty());
    } else {
        EXPECT_EQ(Tutorial().TargetNum(), 3);
        EXPECT_EQ(RequestIds(), (Strings{"hint_flag"})) << "activated again";
    }
    EXPECT_EQ(Steps().back(), "Start " + std::to_string(Tutorial().TargetNum()));
}

INSTANTIATE_TEST_SUITE_P(GoldLeft, BasicTutorialAfterWinTest, ::testing::Values(99, 100));

// A done tutorial switches itself off; starting gold the player left on the ground lies there again.
class BasicTutorialDoneTest : public BasicTutorialTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BasicTutorialDoneTest, SwitchesItselfOffAndLeavesNoGoldBehind) {
    const bool goldLeft = GetParam();
    Load(goldLeft ? "\"DoneTutorials\":[0]" : "\"DoneTutorials\":[2,0]");
    EXPECT_FALSE(Tutorial().gameObject().activeSelf());
    EXPECT_TRUE(TutorialSteps()->IsFinished());
    EXPECT_EQ(engine.FindObjectsOfType<CurrencyContainerView>().size(), goldLeft ? 1u : 0u);
    EXPECT_TRUE(RequestIds().empty());
    Get<StartAttackSignal>().Dispatch();
    if (goldLeft) {
        CollectGold();
        EXPECT_EQ(Soft(), 100);
        EXPECT_EQ(DoneCount(TutorialType::Basic_CurrencyCollecting), 1);
    }
    EXPECT_TRUE(Steps().empty());
}

INSTANTIATE_TEST_SUITE_P(GoldLeft, BasicTutorialDoneTest, ::testing::Bool());

// Coins saved before the gold was collected are kept, and the gold comes on top of them; only the gold,
// not a balance, completes the first step.
TEST_F(BasicTutorialTest, SavedCoinsBeforeTheGoldAreKept) {
    Load("\"SoftCount\":300");
    EXPECT_EQ(Soft(), 300);
    Get<CurrencyManager>().AddCurrency(CurrencyType::Hard, 1);
    EXPECT_EQ(ArrowTarget(), "InitCurrencyPoint");
    EXPECT_TRUE(Steps().empty());
    CollectGold();
    EXPECT_EQ(Soft(), 400);
    EXPECT_EQ(ArrowTarget(), "TowerPoint_player_state_1");
    EXPECT_EQ(Steps(), (Strings{"Complete 0", "Start 1"}));
    Get<DataManager>().FlushAndWait();
    EXPECT_NE(SaveSystem::Load()->find("\"SoftCount\":400"), std::string::npos);
}

} // namespace

namespace {

// The scene data names a step's hint by id: an id no hint has is logged and its step left out.
TEST(BasicTutorialScene, AnUnknownHintIsLoggedAndLeftOut) {
    engine::Engine engine;
    auto& known = engine::GameObject::Create("Hint")->AddComponent<NavigationHint>();
    known.id = "hint_currency";
    engine::Log::ClearBuffer();
    const auto data = json::Json::parse(R"({"navigationHints": ["hint_currency", "hint_nowhere"],
                                            "initCurrencyPoint": [1, 2, 3]})");
    auto& view = BuildBasicTutorial(data, {&known}, "test.json");
    ASSERT_EQ(view.TargetsCount(), 1);
    EXPECT_EQ(view.GetHintAt(0), &known);
    EXPECT_EQ(engine::Log::Count("no hint hint_nowhere; its step is left out"), 1u);
    EXPECT_EQ(view.initCurrencyPoint->position(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(view.GetNextHint(), &known);
    EXPECT_EQ(view.GetNextHint(), nullptr) << "past the end";
    EXPECT_EQ(view.GetNextHint(), nullptr);
    EXPECT_EQ(view.TargetNum(), 1) << "the index stops past the end";
}

} // namespace
