/*
 * Checks how linked navigation hints switch one another on and off. SetActive raises a hint and
 * carries on along NextHint, while Disable hides a hint and looks back at PreviousHint; the tests
 * record the signals both of them send. The ids of used show-once hints go into the save info, so
 * they outlast a chain that is built anew.
 */
#include <gtest/gtest.h>

#include "core/hints/HintsManager.h"
#include "core/hints/NavigationHint.h"
#include "core/options/HintsOptions.h"
#include "core/save/DataManager.h"
#include "core/signals/Signals.h"
#include "support/BootHarness.h"

namespace {

// A chain A -> B -> C built like the scene builds hints, on the booted game.
class NavigationHintTest : public BootHarness {
protected:
    void SetUp() override {
        BootHarness::SetUp();
        sdk::RemoteConfig::SetInitDelay(0);
        Boot();
        // Attached after the boot, so hints raised while the game starts are not recorded.
        requests = Get<SetHintDirectionSignal>().AddListener([this](NavigationHint& h) { raised.push_back(h.id); });
    }
    // Builds the chain and runs the manager's start-up wiring again over it.
    void Chain(bool bShowOnce) {
        auto& options = Get<HintsOptions>();
        // The scene's own hints leave the list here, so the manager wires just the three made
        // below.
        options.Hints.clear();
        for (const char* id : {"A", "B", "C"}) {
            auto& h = engine::GameObject::Create(id)->AddComponent<NavigationHint>();
            h.id = id;
            options.Hints.push_back(&h);
        }
        a = options.Hints[0], b = options.Hints[1], c = options.Hints[2];
        a->NextHint = b, b->PreviousHint = a, b->NextHint = c, c->PreviousHint = b;
        b->ShowOnce = bShowOnce;
        b->HintType = HintType::Flag;
        Get<HintsManager>().Init();
    }
    std::vector<std::string> raised;
    engine::ScopedConnection requests;
    NavigationHint *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(NavigationHintTest, AChainRaisesEachHintOnceAndAUsedShowOnceHintCutsIt) {
    Chain(true);
    a->SetActive();
    // The second call must add nothing, because the whole chain has already been activated.
    a->SetActive();
    EXPECT_EQ(raised, (std::vector<std::string>{"A", "B", "C"}));
    const auto& used = Get<DataManager>().GetSaveInfo().ShowedOnceHints;
    EXPECT_EQ(std::count(used.begin(), used.end(), "B"), 1);

    // The next start-up: B was used, so activating A raises A alone.
    raised.clear();
    Chain(true);
    a->SetActive();
    // The cut at B silences C as well, since C is reached through B.
    EXPECT_EQ(raised, std::vector<std::string>{"A"});
    // Resetting the hint does not lift the mark in the save info, so B stays silent.
    b->ResetHint();
    b->SetActive();
    EXPECT_EQ(raised, std::vector<std::string>{"A"}) << "a used show-once hint is never reactivated";
    EXPECT_EQ(Get<HintsManager>().GetHintByType(HintType::Flag), b);
    EXPECT_EQ(Get<HintsManager>().GetHintByType(HintType::Tower), nullptr);
}

TEST_F(NavigationHintTest, DisableActivatesAPreviousHintNotYetActivated) {
    Chain(false);
    std::vector<std::string> hidden;
    auto c1 = Get<DisableHintDirectionSignal>().AddListener([&](NavigationHint& h) { hidden.push_back(h.id); });
    c->Disable();
    EXPECT_TRUE(hidden.empty()) << "a hint that was never activated hides nothing";
    // Activating B raises B and then C through NextHint; A comes last, when B's Disable looks back
    // at it.
    b->SetActive();
    b->Disable();
    EXPECT_EQ(raised, (std::vector<std::string>{"B", "C", "A"})) << "A, never activated, is activated by B's Disable";
    EXPECT_EQ(hidden, std::vector<std::string>{"B"});
}

TEST_F(NavigationHintTest, TheMainSceneHasTheHintsItsCallersLookFor) {
    // No chain is built here, so the manager answers from the hints of the booted scene.
    auto* start = Get<HintsManager>().GetHintByType(HintType::StartLevel);
    ASSERT_NE(start, nullptr) << "the main scene has a start-level hint";
    EXPECT_NE(Get<HintsManager>().GetHintByType(HintType::Flag), nullptr);
    EXPECT_NE(Get<HintsManager>().GetHintByType(HintType::HealBase), nullptr);
}

} // namespace
