// The HUD of the real main scene: the menu screen until Play, the counters and their icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "core/currency/CurrencyManager.h"
#include "core/currency/CurrencyUIInfo.h"
#include "core/model/IGameModel.h"
#include "core/options/CommonOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/signals/Signals.h"
#include "engine/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/hud/CurrencyAmountText.h"
#include "interface/hud/HudReadouts.h"
#include "support/MainSceneFixture.h"

namespace {

class HudTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        LoadMainScene();
    }
    static bool Shown(const char* name) {
        auto* o = engine::GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
    static std::string CounterText(const char* name) {
        auto* o = engine::GameObject::Find(name);
        auto* view = o ? o->GetComponent<CurrencyAmountTextView>() : nullptr;
        return view && view->currencyText ? view->currencyText->text : "";
    }
};

TEST_F(HudTest, PlayWaitsForThePlayButtonAndDragsDoNothingBefore) {
    EXPECT_TRUE(Shown("PlayButton"));
    EXPECT_FALSE(Shown("PlayScreen"));
    EXPECT_FALSE(Get<IGameModel>().IsGameGoing());
    auto* hero = engine::GameObject::Find("PlayerCharacter");
    ASSERT_NE(hero, nullptr);
    const glm::vec3 start = hero->transform().position();
    engine::InputFeed::TouchDown(0, 540, 300);
    engine.StepFrames(2);
    engine::InputFeed::TouchMove(0, 540, 600);
    engine.StepFrames(60);
    engine::InputFeed::TouchUp(0, 540, 600);
    engine.StepFrames(2);
    EXPECT_NEAR(hero->transform().position().z, start.z, 0.01f) << "no walking on the menu screen";

    StartPlay();
    EXPECT_TRUE(Get<IGameModel>().IsGameGoing());
    EXPECT_FALSE(Shown("PlayButton"));
    EXPECT_TRUE(Shown("PlayScreen"));
    EXPECT_TRUE(Shown("SoftCurrencyCounter")) << "the counters show on both screens";
}

TEST_F(HudTest, CountersFollowTheWalletAndTheirIconsAreTheFlyingCurrencyTargets) {
    auto& common = Get<CommonOptions>();
    ASSERT_NE(common.SoftCurrencyIcon, nullptr);
    ASSERT_NE(common.HardCurrencyIcon, nullptr);
    EXPECT_EQ(common.SoftCurrencyIcon->gameObject().name(), "SoftCurrencyIcon");
    EXPECT_EQ(common.HardCurrencyIcon->gameObject().name(), "HardCurrencyIcon");
    // Laid out from the start, as a window's first frame lays them out: flying currency heads for them
    // before anything has asked the HUD for a rectangle.
    EXPECT_EQ(glm::vec2(common.SoftCurrencyIcon->position()), glm::vec2(317.f, 1845.f));
    EXPECT_EQ(glm::vec2(common.HardCurrencyIcon->position()), glm::vec2(667.f, 1845.f));

    Get<CurrencyManager>().AddCurrency(CurrencyType::Soft, 25);
    Get<CurrencyManager>().AddCurrency(CurrencyType::Hard, 3);
    EXPECT_EQ(CounterText("SoftCurrencyCounter"), "25 <sprite index=0>");
    EXPECT_EQ(CounterText("HardCurrencyCounter"), "3 <sprite index=0>");
    EXPECT_FALSE(Shown("TicketCurrencyCounter")) << "tickets are off in the scene's configuration";

    // Main counters hide around a popup that hides the HUD; the ticket counter stays hidden.
    Get<HideUiSignal>().Dispatch();
    EXPECT_FALSE(Shown("SoftCurrencyCounter"));
    Get<ShowUiSignal>().Dispatch();
    EXPECT_TRUE(Shown("SoftCurrencyCounter"));
    EXPECT_FALSE(Shown("TicketCurrencyCounter"));
}

// The counters and the experience bar never cover one another: the ticket counter (its icon at its right
// end) once lay under the bar's level badge.
TEST_F(HudTest, TheCountersAndTheExperienceBarDoNotOverlap) {
    const char* names[] = {"SoftCurrencyCounter", "HardCurrencyCounter", "TicketCurrencyCounter",
                           "PlayerXpBar", "LevelNumber"};
    std::vector<engine::ui::Rect> rects;
    for (const char* name : names) {
        engine::GameObject* o = nullptr;
        for (auto* rect : engine.FindObjectsOfTypeAll<engine::ui::RectTransform>()) // the hidden ones too
            if (rect->gameObject().name() == name) o = &rect->gameObject();
        ASSERT_NE(o, nullptr) << name;
        o->SetActive(true); // as with tickets on
        rects.push_back(o->GetComponent<engine::ui::RectTransform>()->ScreenRect());
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            if (std::string(names[i]) == "PlayerXpBar" && std::string(names[j]) == "LevelNumber") continue;
            const engine::ui::Rect both = rects[i].Intersect(rects[j]);
            EXPECT_TRUE(both.size.x <= 0.f || both.size.y <= 0.f) << names[i] << " and " << names[j];
        }
}

// Each amount on the HUD shows its own currency's icon: hard currency and tickets are not drawn as coins.
TEST_F(HudTest, EachCounterShowsItsOwnCurrencyIcon) {
    const std::pair<const char*, CurrencyType> counters[] = {{"SoftCurrencyCounter", CurrencyType::Soft},
                                                             {"HardCurrencyCounter", CurrencyType::Hard},
                                                             {"TicketCurrencyCounter", CurrencyType::Ticket},
                                                             {"SoftGainCounter", CurrencyType::Soft},
                                                             {"HardGainCounter", CurrencyType::Hard}};
    for (const auto& [name, type] : counters) {
        SCOPED_TRACE(name);
        engine::GameObject* counter = nullptr; // some are hidden until they have something to show
        for (auto* t : engine.FindObjectsOfTypeAll<engine::ui::Text>())
            if (t->gameObject().name() == "AmountText" && t->transform().parent() &&
                (t->transform().parent()->gameObject().name() == name ||
                 (t->transform().parent()->parent() &&
                  t->transform().parent()->parent()->gameObject().name() == name)))
                counter = &t->gameObject();
        ASSERT_NE(counter, nullptr);
        auto* text = counter->GetComponent<engine::ui::Text>();
        ASSERT_NE(text, nullptr);
        text->SetText("12 <sprite index=0>");
        const auto runs = text->Runs();
        const auto icon = std::find_if(runs.begin(), runs.end(), [](const auto& r) { return r.IsSprite(); });
        ASSERT_NE(icon, runs.end());
        const engine::ui::Color* tint = engine::ui::Text::SpriteAssetTint(icon->spriteAsset);
        ASSERT_NE(tint, nullptr);
        EXPECT_EQ(*tint, CurrencyUIInfo::TypeTint(type));
    }
}

// A killed enemy is announced before its experience is added (the enemy's mediator dispatches the
// death, then the experience): the counter must follow the experience itself, not the death.
TEST_F(HudTest, TheExperienceCounterShowsTheExperienceAfterTheKillThatGaveIt) {
    auto* o = engine::GameObject::Find("XpText");
    ASSERT_NE(o, nullptr);
    auto* view = o->GetComponent<XpTextView>();
    ASSERT_NE(view, nullptr);
    Get<AddPlayerXpSignal>().Dispatch(3.f);
    const int xp = static_cast<int>(Get<DataManager>().GetSaveInfo().PlayerXp);
    ASSERT_GT(xp, 0);
    EXPECT_EQ(view->xpText->text, "XP " + std::to_string(xp));
}

// The experience read-outs skip a write of the numbers they already show; anything that changed the
// text, its format or which text they write into must still be written over.
TEST_F(HudTest, TheExperienceReadOutsRewriteWhateverNoLongerShowsTheirNumbers) {
    auto* xp = engine::GameObject::Find("XpText")->GetComponent<XpTextView>();
    auto* bar = engine.FindObjectsOfType<PlayerXpBarView>().front();
    ASSERT_TRUE(xp && xp->xpText && bar && bar->levelNumberText && bar->levelProgressText);
    engine::ui::Text& spare = xp->xpText->gameObject().AddComponent<engine::ui::Text>();
    engine::ui::Text* const xpText = xp->xpText;
    const std::string xpFormat = xp->textFormat, barFormat = bar->levelProgressTextFormat;
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<std::string()> read;
        std::string expected;
    };
    const Case cases[] = {
        {"counter: the same number", [] {}, [&] { return xp->xpText->text; }, "XP 7"},
        {"counter: its text written by another", [&] { xp->xpText->SetText("stale"); },
         [&] { return xp->xpText->text; }, "XP 7"},
        {"counter: another format", [&] { xp->textFormat = "{0} xp"; }, [&] { return xp->xpText->text; },
         "7 xp"},
        {"counter: another text", [&] { xp->xpText = &spare; }, [&] { return spare.text; }, "XP 7"},
        {"level: its text written by another", [&] { bar->levelNumberText->SetText("stale"); },
         [&] { return bar->levelNumberText->text; }, "3"},
        {"progress: its text written by another", [&] { bar->levelProgressText->text.clear(); },
         [&] { return bar->levelProgressText->text; }, "7/20"},
        {"progress: another format", [&] { bar->levelProgressTextFormat = "{0} of {1}"; },
         [&] { return bar->levelProgressText->text; }, "7 of 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        xp->xpText = xpText;
        xp->textFormat = xpFormat;
        bar->levelProgressTextFormat = barFormat;
        xp->SetXp(7);
        bar->SetValues(3, 7, 20);
        c.change();
        xp->SetXp(7);
        bar->SetValues(3, 7, 20);
        EXPECT_EQ(c.read(), c.expected);
    }
}

} // namespace
