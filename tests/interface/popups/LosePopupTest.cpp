// The lost popup on the real game: the hero's death opens it, and it decides revive, respawn or loss once.
#include <gtest/gtest.h>

#include "battle/player/PlayerCharacterView.h"
#include "core/currency/CurrencyManager.h"
#include "core/signals/Signals.h"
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
    void StepSeconds(float seconds) {
        const float end = engine::Time::unscaledTime + seconds;
        while (engine::Time::unscaledTime < end) engine.StepFrames(1);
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
} // namespace
