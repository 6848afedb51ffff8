/*
 * Runs the phrase manager and its panel in the loaded main scene, offering made-up phrases through
 * DispatchEvent and reading back the current phrase, the queue and the shown text. The phrase on
 * show stays first in the queue, with at most one more waiting behind it. Priority decides whether
 * a newcomer waits or cuts in, and frames must be stepped for phrases to appear and fade. The last
 * test needs no scene: it builds the options and one family by hand to check the remote switch.
 */
#include <gtest/gtest.h>

#include "battle/camp/PlayerCampView.h"
#include "core/model/IGameModel.h"
#include "core/options/CharacterPhrasesOptions.h"
#include "core/remote/RemoteConfigOptions.h"
#include "core/save/DataManager.h"
#include "core/save/SaveSystem.h"
#include "core/signals/Signals.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "interface/phrases/CharacterPhrasesManager.h"
#include "interface/phrases/CharacterPhrasesPanel.h"
#include "interface/phrases/PhraseEvents.h"
#include "support/MainSceneFixture.h"

namespace {

// The first number of duration is how long a phrase lasts once another waits behind it.
PhraseEvent Phrase(const char* id, int priority, glm::vec2 duration = {1.f, 3.f}, bool once = false) {
    PhraseEvent p;
    p.Id = id;
    p.Text = std::string("text ") + id;
    p.Priority = priority;
    p.MinMaxDuration = duration;
    p.ShowOnce = once;
    return p;
}

// The real scene, with its manager, panel and families; the test offers its own phrases.
class SpeechBubblesTest : public MainSceneFixture {
protected:
    // The base fixture has to be set up before the scene is loaded, and two frames run before a
    // test makes its first offer.
    void SetUp() override {
        MainSceneFixture::SetUp();
        LoadMainScene();
        engine.StepFrames(2);
    }
    CharacterPhrasesManager& Manager() { return Get<CharacterPhrasesManager>(); }
    CharacterPhrasesPanel& Panel() { return *Get<CharacterPhrasesOptions>().PhrasesPanel; }
    // The dash stands for no phrase, so tests can compare strings without a null check. No test
    // phrase may use it as an id.
    std::string Current() { return Manager().CurrentEvent ? Manager().CurrentEvent->Id : "-"; }
    std::vector<std::string> Queue() {
        std::vector<std::string> ids;
        for (auto* p : Manager().EventsQueue)
            ids.push_back(p->Id);
        return ids;
    }
    // Counts 60 frames to a second and drops any fraction: 0.5 gives 30 frames.
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s * 60.f)); }
    // Steps until the phrase shows (or 5 s pass); the seconds it took.
    float Until(const std::string& id) {
        // Returns 0 if the phrase already shows. A phrase that never comes gives 300 / 60 = 5 s,
        // which is over every limit the tests set.
        int frames = 0;
        while (Current() != id && frames < 300) {
            engine.StepFrames(1);
            ++frames;
        }
        return static_cast<float>(frames) / 60.f;
    }
};

TEST_F(SpeechBubblesTest, AnEqualPriorityWaitsInOnePlaceAndShortensTheOneShowing) {
    ASSERT_TRUE(Get<CharacterPhrasesOptions>().IsInited()) << "switched on by the remote flag";
    auto a = Phrase("a", 1, {1.f, 3.f}), b = Phrase("b", 1), c = Phrase("c", 1);
    Manager().DispatchEvent(a);
    Until("a");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Panel().Alpha(), 1.f);
    EXPECT_EQ(Panel().ShownText(), "text a");
    Manager().DispatchEvent(b);
    // With a on show and b waiting, c has the same priority as b and still pushes it out, so b is
    // never shown.
    Manager().DispatchEvent(c);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"a", "c"})) << "the latest offer takes the waiting place";
    // After half a second on show, a has about 0.5 s of its short 1 s left, plus the fade. Had it
    // kept its long 3 s, the wait would be about 2.5 s and the check would fail.
    const float waited = Until("c");
    EXPECT_LT(waited, 1.5f) << "a lasted its short duration (1 s), then faded";
    EXPECT_EQ(Queue(), (std::vector<std::string>{"c"}));
}

TEST_F(SpeechBubblesTest, AHigherPriorityDisplacesTheOneShowing) {
    // Both durations are 5 s, so shortening cannot explain a leaving early: it would still have
    // some 4.5 s to run, and only displacement brings d up within a second.
    auto a = Phrase("a", 1, {5.f, 5.f}), d = Phrase("d", 2);
    Manager().DispatchEvent(a);
    Until("a");
    Seconds(0.5f);
    Manager().DispatchEvent(d);
    // The queue changes at the dispatch itself: a has already lost its place, though it still has
    // to fade out.
    EXPECT_EQ(Queue(), (std::vector<std::string>{"d"}));
    EXPECT_LT(Until("d"), 1.f) << "a fades out at once";
    Seconds(0.5f);
    EXPECT_EQ(Panel().ShownText(), "text d");
}

TEST_F(SpeechBubblesTest, OffersOfOneFrameQueueAtMostTwoAndTheFirstShowsShort) {
    auto a = Phrase("a", 1, {1.f, 4.f}), b = Phrase("b", 1), c = Phrase("c", 0);
    Manager().DispatchEvent(a);
    Manager().DispatchEvent(b);
    // Even a lower priority takes the waiting place: c with 0 replaces b with 1.
    Manager().DispatchEvent(c);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"a", "c"})) << "never more than two";
    Until("a");
    // The limit of 2 s tells the short duration of a, 1 s, from its long one, 4 s.
    EXPECT_LT(Until("c"), 2.f);
    // Out of step (the one showing is not first in line): the offer is logged and dropped.
    auto e = Phrase("e", 5);
    // Puts b in front of c, which is on show, so the current phrase is second in line. The
    // priority of 5 would otherwise let e cut in; instead the queue keeps its two entries.
    Manager().EventsQueue.insert(Manager().EventsQueue.begin(), &b);
    // Emptied so that the count covers this one dispatch.
    engine::Log::ClearBuffer();
    Manager().DispatchEvent(e);
    EXPECT_EQ(engine::Log::Count("CurrentEvent != EventsQueue[0]"), 1u);
    EXPECT_EQ(Queue().size(), 2u);
}

TEST_F(SpeechBubblesTest, APausedGameKeepsThePhraseAndAShownOnceIsNeverQueuedAgain) {
    auto once = Phrase("once", 1, {1.f, 1.f}, true);
    Manager().DispatchEvent(once);
    Until("once");
    engine::Time::timeScale = 0.f;
    // Three seconds of frames, well beyond the phrase's 1 s, so it would be gone if it ran on
    // unscaled time.
    Seconds(3.f);
    EXPECT_EQ(Current(), "once") << "its time stands still";
    // The scale is a global, and the phrase can only run out once it is back at 1.
    engine::Time::timeScale = 1.f;
    Seconds(2.5f);
    EXPECT_EQ(Current(), "-");
    const auto& saved = Get<DataManager>().GetSaveInfo().ShowedOncePhrasesIds;
    EXPECT_EQ(saved, (std::vector<std::string>{"once"})) << "saved when it started to show";
    Manager().DispatchEvent(once);
    EXPECT_TRUE(Queue().empty());
}

TEST_F(SpeechBubblesTest, TheCampDamagedSignalCarriesTheHealthFractionLeft) {
    auto* camp = dynamic_cast<PlayerCampView*>(Get<IGameModel>().PlayerCamp());
    ASSERT_NE(camp, nullptr);
    std::vector<float> heard;
    auto c = Get<OnCampDamagedSignal>().AddListener([&](float f) { heard.push_back(f); });
    camp->ApplyDamage(camp->MaxHitPoints() / 2.f);
    // Half the health is left, so a full-sized hit would give -0.5 without the lower bound. The
    // blow that fells the camp must still send the signal.
    camp->ApplyDamage(camp->MaxHitPoints());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard[0], 0.5f);
    EXPECT_FLOAT_EQ(heard[1], 0.f) << "not below 0";
}

// With the remote flag off no family listens, so nothing is ever offered.
TEST(SpeechBubblesOff, NoFamilyListensWhenTheFlagIsOff) {
    engine::Engine engine;
    auto& options = engine::GameObject::Create("Options")->AddComponent<CharacterPhrasesOptions>();
    auto& family = engine::GameObject::Create("Kills")->AddComponent<EnemyKilledPhraseEvents>();
    options.PhraseEvents = {&family};
    di::Injector binder;
    options.OnBinding(binder);
    // Gives start-up a chance to switch the phrases on, which must not happen while no remote
    // options are bound.
    engine.StepFrames(2);
    EXPECT_FALSE(options.IsInited()) << "no remote options bound";
    auto& remote = engine::GameObject::Create("Remote")->AddComponent<RemoteConfigOptions>();
    remote.enablePlayerPhrases = false;
    binder.BindValue<RemoteConfigOptions>(remote);
    options.SwitchOn();
    EXPECT_FALSE(options.IsInited());
    // Changed on the object already bound, with no new binding, so SwitchOn must read the flag
    // afresh at each call, and an earlier refusal must not block a later success.
    remote.enablePlayerPhrases = true;
    options.SwitchOn();
    EXPECT_TRUE(options.IsInited());
}

} // namespace
