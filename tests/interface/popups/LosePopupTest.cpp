// The lost popup on the real game: the hero's death opens it, and it decides revive, respawn or loss once.
#include <gtest/gtest.h>

#include "root/MainContextRoot.h"

#include "battle/camp/PlayerCampView.h"
#include "battle/player/PlayerCharacterView.h"
#include "core/currency/CurrencyManager.h"
#include "core/model/IGameModel.h"
#include "core/options/PlayerOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveInfo.h"
#include "core/signals/Signals.h"
#include "core/states/StatesManager.h"
#include "core/views/ViewsManager.h"
#include "engine/ui/UiInput.h"
#include "interface/popups/StateLosePopupMediator.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/remote/RemoteConfig.h"
#include "support/BootHarness.h"
#include "support/StubEnemy.h"

namespace {

class LosePopupTest : public BootHarness {
protected:
    PlayerCharacterView& Hero() { return *engine.FindObjectOfType<PlayerCharacterView>(); }
    void KillHero() {
        // The one-time tip of the first hit is not what these tests look at.
        Get<DataManager>().GetSaveInfo().AvoidCollisionPopupShown = true;
        auto* o = engine::GameObject::Create("Attacker");
        auto& enemy = o->AddComponent<StubEnemy>();
        Get<OnPlayerAttackedSignal>().Dispatch(100000.f, enemy);
    }
    StateLosePopupMediator* Popup() { return engine.FindObjectOfType<StateLosePopupMediator>(); }
    // Steps until the popup has faded in (or seconds pass).
    void StepUntilShown(float seconds = 6.f) {
        const float end = engine::Time::unscaledTime + seconds;
        while (engine::Time::unscaledTime < end && !(Popup() && Popup()->PopupView().IsShown()))
            engine.StepFrames(1);
    }
};

TEST_F(LosePopupTest, DeathOpensThePopupAndTicketsReviveOnceWhereHeFell) {
    sdk::RemoteConfig::SetValue("B_ENABLE_TOKENS", "true");
    Boot();
    Get<CurrencyManager>().AddCurrency(CurrencyType::Ticket, 1);
    const glm::vec3 fell = Hero().transform().position();
    KillHero();
    ASSERT_TRUE(Hero().IsDead());
    StepUntilShown();
    ASSERT_NE(Popup(), nullptr) << "the lost popup's scene is loaded";
    EXPECT_TRUE(Popup()->PopupView().IsShown());
    EXPECT_EQ(engine::Time::timeScale, 0.f) << "the shown popup pauses the game";

    // A double tap: the first revives and locks the popup, the second finds nothing to press.
    EXPECT_TRUE(engine::ui::TapButton("ReviveButton"));
    EXPECT_FALSE(engine::ui::TapButton("ReviveButton"));
    EXPECT_EQ(Get<CurrencyManager>().Balance(CurrencyType::Ticket), 0);
    EXPECT_FALSE(Hero().IsDead());
    EXPECT_EQ(Hero().transform().position(), fell);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    StepSeconds(1.f);
    EXPECT_EQ(Popup(), nullptr) << "the popup's scene is gone";
    EXPECT_TRUE(Get<ViewsManager>().IsDialogQueueEmpty());
}

// Declining before the region count that makes a death final respawns the hero at the respawn point,
// blinking and immortal for his fading spell; a failure event of another screen's video changes nothing.
TEST_F(LosePopupTest, DeclineRespawnsHimBlinkingAndImmortalForHisSpell) {
    Boot();
    ASSERT_LT(Get<StatesManager>().CurrentEnemyStateNum(),
              Get<RemoteConfigOptions>().PlayerDeathEnablingStateNum());
    KillHero();
    StepUntilShown();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(engine::ui::TapButton("NoThanksButton")) << "not before its delay";
    sdk::AdsSdk::RaiseInterstitialShowFailed("rewarded_coins_button_ad");
    EXPECT_TRUE(Popup()->IsShown());
    StepSeconds(Popup()->PopupView().noThanksDelay + Popup()->PopupView().fadingTime + 0.1f);
    ASSERT_TRUE(engine::ui::TapButton("NoThanksButton"));
    EXPECT_FALSE(engine::ui::TapButton("NoThanksButton"));
    PlayerCharacterView& hero = Hero();
    EXPECT_FALSE(hero.IsDead());
    EXPECT_TRUE(hero.IsImmortal);
    EXPECT_EQ(hero.transform().position(), Get<PlayerOptions>().RespawnPoint->position());
    const float spell = 2.f * static_cast<float>(hero.fadingsCount) * hero.fadingTime;
    StepSeconds(spell - 0.1f);
    EXPECT_TRUE(hero.IsImmortal) << "still blinking";
    StepSeconds(0.2f);
    EXPECT_FALSE(hero.IsImmortal);
}

// Without tickets the revive waits for a video; a video closed without reward (all the ads manager can
// report yet) leaves the popup open, and only a reward for its own placement revives.
TEST_F(LosePopupTest, VideoReviveActsOnItsOwnPlacementOnly) {
    Boot();
    KillHero();
    StepUntilShown();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(engine::ui::TapButton("ReviveButton")) << "no video is ready";
    sdk::AdsSdk::SetRewardedVideoAvailable(true);
    engine.StepFrames(2);
    ASSERT_TRUE(engine::ui::TapButton("ReviveButton"));
    EXPECT_TRUE(Popup()->IsShown()) << "the video did not pay out";
    EXPECT_TRUE(Hero().IsDead());
    sdk::AdsSdk::RaiseRewardedVideoRewarded("additional_rewarded_name");
    EXPECT_TRUE(Hero().IsDead()) << "another screen's reward";
    sdk::AdsSdk::RaiseRewardedVideoRewarded(StateLosePopupMediator::RewardedPlacement);
    EXPECT_FALSE(Hero().IsDead());
    EXPECT_FALSE(Popup()->IsShown());
}

// The camp destroyed: the lost sequence opens the popup; declining loses the region, which saves and
// reloads the game through the loading scene, and the new context starts from the saved progress.
TEST_F(LosePopupTest, FallenCampDeclinedReloadsWithTheSavedProgress) {
    Boot();
    Get<CurrencyManager>().AddCurrency(CurrencyType::Hard, 77);
    auto* camp = engine.FindObjectOfType<PlayerCampView>();
    ASSERT_NE(camp, nullptr);
    camp->ApplyDamage(1e9f);
    ASSERT_TRUE(camp->IsDestroyed());
    StepUntilShown(10.f);
    ASSERT_NE(Popup(), nullptr) << "the lost sequence opened the popup";
    StepSeconds(Popup()->PopupView().noThanksDelay + Popup()->PopupView().fadingTime + 0.1f);
    // Counted, not compared by address: a new context may well take the freed one's place.
    const int before = MainContextRoot::ContextsBuilt;
    ASSERT_TRUE(engine::ui::TapButton("NoThanksButton"));
    engine.StepFrames(1);
    EXPECT_NE(engine.Scenes().GetSceneByName("LoadingScene"), nullptr) << "the loss reloads the game";
    StepUntilLoaded();
    ASSERT_NE(di::Context::Current(), nullptr);
    EXPECT_EQ(MainContextRoot::ContextsBuilt, before + 1) << "the context is built anew";
    EXPECT_EQ(Get<CurrencyManager>().Balance(CurrencyType::Hard), 77) << "the saved wallet is kept";
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_EQ(Popup(), nullptr);
}

// A fallen camp revived for a ticket stands again and play goes on in the same context.
TEST_F(LosePopupTest, AFallenCampRevivedForATicketStandsAgain) {
    sdk::RemoteConfig::SetValue("B_ENABLE_TOKENS", "true");
    Boot();
    Get<CurrencyManager>().AddCurrency(CurrencyType::Ticket, 1);
    auto* camp = engine.FindObjectOfType<PlayerCampView>();
    ASSERT_NE(camp, nullptr);
    camp->ApplyDamage(1e9f);
    StepUntilShown(10.f);
    ASSERT_NE(Popup(), nullptr);
    di::Context* before = di::Context::Current();
    ASSERT_TRUE(engine::ui::TapButton("ReviveButton"));
    EXPECT_FALSE(camp->IsDestroyed());
    EXPECT_TRUE(Get<IGameModel>().IsGameGoing());
    EXPECT_EQ(Get<CurrencyManager>().Balance(CurrencyType::Ticket), 0);
    StepSeconds(1.f);
    EXPECT_EQ(di::Context::Current(), before);
    EXPECT_EQ(Popup(), nullptr);
}

} // namespace
