/*
 * Checks the script language in two halves: text goes through ParseScript, which gives back the
 * steps or fills an error message, and a ScriptRunner then plays those steps against a host. The
 * host here is a fake that records taps, keys and touches in order and takes the state of the game
 * from plain fields. A runner test changes those fields between calls to Update, as the running
 * game would, and compares the recorded events. Time passes only through the seconds handed to
 * Update, so nothing really waits.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "app/script/Script.h"

namespace {

using ironcamp::ParseScript;
using ironcamp::ScriptStep;

TEST(Script, ParsesEveryCommandAndNamesBadLines) {
    std::string error;
    // Nine lines give eight steps, since the # line makes none. Counting from 0, wait, tap, tap-at
    // and drag come first, so the walk-to is step 4.
    auto steps = ParseScript("# a run\nwait 1.5\ntap PlayButton\ntap-at 10 20\ndrag 0 0 100 0 0.5\n"
                             "walk-to AttackPoint within 1 timeout 12\nkey back\nscreenshot a.png\nquit\n",
                             error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 8u);
    EXPECT_EQ((*steps)[4].kind, ScriptStep::Kind::WalkTo);
    EXPECT_FLOAT_EQ((*steps)[4].within, 1.f);
    EXPECT_FLOAT_EQ((*steps)[4].seconds, 12.f);

    const std::pair<const char*, const char*> bad[] = {{"wait\n", "line 1"},
                                                       {"\n\ntap\n", "line 3"},
                                                       {"jump 3\n", "unknown command"},
                                                       {"drag 1 2 3\n", "drag"},
                                                       {"walk-to X within -1\n", "within"},
                                                       {"wait -2\n", "wait"},
                                                       {"wait-until\n", "conditions"},
                                                       {"wait-until sunrise\n", "conditions"},
                                                       {"wait-until popup\n", "conditions"},
                                                       {"wait-until no-popup timeout 0\n", "wait-until"},
                                                       {"wait-until flag-open or\n", "conditions"},
                                                       {"collect 5\n", "collect"},
                                                       {"quit\nend\n", "line 2: end without its if"},
                                                       {"if no-popup\nquit\n", "line 1: if without its end"},
                                                       {"if no-popup timeout 3\nend\n", "if CONDITION"},
                                                       {"on popup X\n", "on CONDITION"},
                                                       {"on popup X tap\n", "on CONDITION"},
                                                       {"on popup X wait 3\n", "on CONDITION"}};
    for (auto& [text, named] : bad) {
        EXPECT_FALSE(ParseScript(text, error)) << text;
        EXPECT_NE(error.find(named), std::string::npos) << error;
    }
}

// Stands in for the game. Tests set hero, ready, holding and piles directly, and read back events
// and last.
struct FakeHost : ironcamp::ScriptHost {
    std::vector<std::string> events;
    glm::vec3 hero{0, 0, 0};
    glm::vec2 last{0};
    void PointerDown(glm::vec2 p) override { events.push_back("down"), last = p; }
    // A move leaves no event, so the expected lists do not depend on how many updates steer the
    // finger.
    void PointerMove(glm::vec2 p) override { last = p; }
    void PointerUp(glm::vec2) override { events.push_back("up"); }
    // The tap is recorded before the answer is given, so a failed one shows in events too. Only
    // Play exists as a button.
    bool TapButton(const std::string& n) override { return events.push_back("tap " + n), n == "Play"; }
    std::optional<glm::vec3> WorldPositionOf(const std::string& n) override {
        if (n == "Flag") return glm::vec3(0, 0, 10);
        return std::nullopt;
    }
    std::optional<glm::vec3> HeroPosition() override { return hero; }
    glm::vec2 ScreenSize() override { return {1080, 1920}; }
    bool Screenshot(const std::string&) override { return true; }
    bool Key(const std::string& k) override {
        events.push_back("key " + k);
        return k == "back";
    }
    void Quit() override { events.push_back("quit"); }
    bool ready = true;
    bool IsReady() override { return ready; }
    std::vector<std::string> holding; // the conditions that hold, by name ("flag-open", "popup X")
    // Turns the condition back into its script wording and looks that up in holding. Nothing is
    // worked out from other fields: no-popup and no-enemies hold only when a test lists them, even
    // if no popup is listed.
    bool Holds(const ironcamp::ScriptCondition& c) override {
        using K = ironcamp::ScriptCondition::Kind;
        const std::string word = c.kind == K::FlagOpen        ? "flag-open"
                                 : c.kind == K::DefendersLeft ? "defenders-left"
                                 : c.kind == K::NoEnemies     ? "no-enemies"
                                 : c.kind == K::NoPopup       ? "no-popup"
                                 : c.kind == K::Popup         ? "popup " + c.name
                                                              : "shown " + c.name;
        return std::find(holding.begin(), holding.end(), word) != holding.end();
    }
    std::vector<glm::vec3> piles;
    // The front of the list counts as the nearest and no distance is measured, so tests list piles
    // in the order they are to be visited.
    std::optional<glm::vec3> NearestCoinPile() override {
        if (piles.empty()) return std::nullopt;
        return piles.front();
    }
};

// A tap waits for the loading to end (the game's buttons are built then); after 30 s it fails.
TEST(Script, ATapWaitsForTheLoadingToEnd) {
    std::string error;
    auto steps = ParseScript("tap Play\ntap Play\n", error);
    ASSERT_TRUE(steps);
    FakeHost host;
    host.ready = false;
    ironcamp::ScriptRunner runner(*steps, host);
    runner.Update(0.f);
    runner.Update(1.f);
    EXPECT_TRUE(host.events.empty()) << "still loading";
    host.ready = true;
    runner.Update(0.1f);
    EXPECT_EQ(host.events, (std::vector<std::string>{"tap Play", "tap Play"}));
    EXPECT_TRUE(runner.Done());

    FakeHost never;
    never.ready = false;
    ironcamp::ScriptRunner late(*steps, never);
    // Two taps at 30 s each need about 60 updates of one second. The limit of 70 leaves some room
    // and ends the loop even if the runner never finishes.
    for (int i = 0; i < 70 && !late.Done(); ++i) late.Update(1.f); // 30 s for each tap
    EXPECT_TRUE(late.Done()) << "gives up after its time-out";
    EXPECT_EQ(never.events.size(), 2u) << "and tries the tap, which names the button if it is missing";
}

TEST(Script, WalkToSteersTheFingerUntilArrival) {
    std::string error;
    auto steps = ParseScript("tap Play\nwalk-to Flag within 0.5\ntap Missing\nquit\n", error);
    ASSERT_TRUE(steps);
    FakeHost host;
    ironcamp::ScriptRunner runner(*steps, host);
    // An update of zero seconds is enough to play the tap and put the finger down for the walk, as
    // a finished step hands over within the same update.
    runner.Update(0.f);
    EXPECT_EQ(host.events, (std::vector<std::string>{"tap Play", "down"}));
    runner.Update(0.1f);
    EXPECT_GT(host.last.y, 1920 * 0.3f) << "the finger points up the screen, towards +z";
    // The flag is at z = 10 and the hero gains 1 a turn: at 9 the distance is 1, still more than
    // 0.5, and at 10 it is 0. Arrival lifts the finger, and the failed tap after it does not keep
    // quit from running.
    for (int i = 0; i < 20 && !runner.Done(); ++i) {
        host.hero.z += 1.f; // the game moves the hero
        runner.Update(0.1f);
    }
    EXPECT_TRUE(runner.Done());
    EXPECT_EQ(host.events, (std::vector<std::string>{"tap Play", "down", "up", "tap Missing", "quit"}));
    EXPECT_EQ(runner.Failures(), 1) << "the missing button is reported";
}

// Waiting for what the screen shows: any one condition ends the wait; none before the time-out is a
// failure. A block under `if` plays only when its condition holds as the script gets there.
TEST(Script, WaitUntilAndIfFollowWhatTheScreenShows) {
    std::string error;
    // The inner if has an end of its own, so skipping the outer block has to go on past that one
    // to the second end.
    auto steps = ParseScript("wait-until popup StateWinPopup or flag-open timeout 1\n"
                             "if popup StateLosePopup\n tap NoThanksButton\n if no-popup\n  quit\n end\nend\n"
                             "if flag-open\n tap Play\nend\n"
                             "wait-until no-enemies timeout 0.5\n",
                             error);
    ASSERT_TRUE(steps) << error;
    FakeHost host;
    ironcamp::ScriptRunner runner(*steps, host);
    runner.Update(0.f);
    runner.Update(0.4f);
    EXPECT_TRUE(host.events.empty()) << "still waiting";
    host.holding = {"flag-open"};
    runner.Update(0.1f);
    EXPECT_EQ(host.events, (std::vector<std::string>{"tap Play"})) << "the lost block is skipped whole";
    EXPECT_EQ(runner.Failures(), 0);
    // Six updates of 0.1 s make 0.6 s, just over the 0.5 s time-out.
    for (int i = 0; i < 6; ++i)
        runner.Update(0.1f);
    EXPECT_TRUE(runner.Done());
    EXPECT_EQ(runner.Failures(), 1) << "no-enemies never held";
}

TEST(Script, CollectWalksOverEachPileUntilNoneIsLeft) {
    std::string error;
    auto steps = ParseScript("collect timeout 5\nquit\n", error);
    ASSERT_TRUE(steps) << error;
    FakeHost host;
    // The first pile is to the hero's right; the second is straight ahead in +z once the hero
    // stands on the first.
    host.piles = {{3, 0, 0}, {3, 0, 4}};
    ironcamp::ScriptRunner runner(*steps, host);
    runner.Update(0.f);
    runner.Update(0.1f);
    EXPECT_GT(host.last.x, 1080 * 0.5f) << "towards the first pile, to the right";
    // The hero has arrived but the pile is still listed, so the finger lifts and must not go down
    // again yet.
    host.hero = {3, 0, 0};
    runner.Update(0.1f);
    EXPECT_EQ(host.events, (std::vector<std::string>{"down", "up"}))
        << "stands on the pile until it is taken";
    host.piles.erase(host.piles.begin());
    runner.Update(0.1f);
    runner.Update(0.1f);
    EXPECT_GT(host.last.y, 1920 * 0.3f) << "on to the next one, up the screen";
    // The last pile disappears while the finger is down, so collect has to lift it before quit
    // runs. Only 0.5 s of its 5 s have passed, hence no failure.
    host.piles.clear();
    runner.Update(0.1f);
    EXPECT_TRUE(runner.Done());
    EXPECT_EQ(host.events, (std::vector<std::string>{"down", "up", "down", "up", "quit"}));
    EXPECT_EQ(runner.Failures(), 0);
}

// A standing answer: from its line on, whenever its popup is up and the button can be tapped, it is
// tapped, whatever step the script is at.
TEST(Script, OnAnswersAPopupWheneverItComes) {
    std::string error;
    auto steps = ParseScript("on popup NewWeaponPopup tap Play\nwait 10\n", error);
    ASSERT_TRUE(steps) << error;
    FakeHost host;
    ironcamp::ScriptRunner runner(*steps, host);
    runner.Update(0.f);
    // The popup alone is not enough: the answer also needs its button to be shown, which is listed
    // separately below.
    host.holding = {"popup NewWeaponPopup"};
    runner.Update(0.1f);
    EXPECT_TRUE(host.events.empty()) << "its button cannot be tapped yet";
    host.holding.push_back("shown Play");
    runner.Update(0.1f);
    // With the popup gone and then back, the same line answers a second time. All this takes 0.4 s
    // of the 10 s wait.
    host.holding.clear();
    runner.Update(0.1f);
    host.holding = {"popup NewWeaponPopup", "shown Play"};
    runner.Update(0.1f);
    EXPECT_EQ(host.events, (std::vector<std::string>{"tap Play", "tap Play"}));
    EXPECT_FALSE(runner.Done()) << "the wait goes on meanwhile";
    EXPECT_EQ(runner.Failures(), 0);
}

} // namespace
