#include <gtest/gtest.h>

#include "app/script/Script.h"

namespace {

using ironcamp::ParseScript;
using ironcamp::ScriptStep;

TEST(Script, ParsesEveryCommandAndNamesBadLines) {
    std::string error;
    auto steps = ParseScript("# a run\nwait 1.5\ntap PlayButton\ntap-at 10 20\ndrag 0 0 100 0 0.5\n"
                             "walk-to AttackPoint within 1 timeout 12\nkey back\nscreenshot a.png\nquit\n",
                             error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 8u);
    EXPECT_EQ((*steps)[4].kind, ScriptStep::Kind::WalkTo);
    EXPECT_FLOAT_EQ((*steps)[4].within, 1.f);
    EXPECT_FLOAT_EQ((*steps)[4].seconds, 12.f);

    const std::pair<const char*, const char*> bad[] = {
        {"wait\n", "line 1"}, {"\n\ntap\n", "line 3"}, {"jump 3\n", "unknown command"},
        {"drag 1 2 3\n", "drag"}, {"walk-to X within -1\n", "within"}, {"wait -2\n", "wait"}};
    for (auto& [text, named] : bad) {
        EXPECT_FALSE(ParseScript(text, error)) << text;
        EXPECT_NE(error.find(named), std::string::npos) << error;
    }
}

struct FakeHost : ironcamp::ScriptHost {
    std::vector<std::string> events;
    glm::vec3 hero{0, 0, 0};
    glm::vec2 last{0};
    void PointerDown(glm::vec2 p) override { events.push_back("down"), last = p; }
    void PointerMove(glm::vec2 p) override { last = p; }
    void PointerUp(glm::vec2) override { events.push_back("up"); }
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
};

TEST(Script, WalkToSteersTheFingerUntilArrival) {
    std::string error;
    auto steps = ParseScript("tap Play\nwalk-to Flag within 0.5\ntap Missing\nquit\n", error);
    ASSERT_TRUE(steps);
    FakeHost host;
    ironcamp::ScriptRunner runner(*steps, host);
    runner.Update(0.f);
    EXPECT_EQ(host.events, (std::vector<std::string>{"tap Play", "down"}));
    runner.Update(0.1f);
    EXPECT_GT(host.last.y, 1920 * 0.3f) << "the finger points up the screen, towards +z";
    for (int i = 0; i < 20 && !runner.Done(); ++i) {
        host.hero.z += 1.f; // the game moves the hero
        runner.Update(0.1f);
    }
    EXPECT_TRUE(runner.Done());
    EXPECT_EQ(host.events, (std::vector<std::string>{"tap Play", "down", "up", "tap Missing", "quit"}));
    EXPECT_EQ(runner.Failures(), 1) << "the missing button is reported";
}

} // namespace
