/*
 * Sends raw touches through the input feed and checks that a button is clicked when the touch both
 * starts and ends on it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiPointerEvents.h"

namespace {

using namespace engine::ui;

TEST(UiPointerEvents, ATouchThatStartsAndEndsOnAButtonClicksIt) {
    engine::Engine engine;
    UiPointerEvents::Install();
    auto* canvas = CreateCanvas("HUD");
    auto* buttonObject = CreateUiObject("PlayButton", canvas, {400, 200}); // centred on the screen
    buttonObject->AddComponent<Image>();
    auto& button = buttonObject->AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // In pixels of a 1080 by 1920 screen. The button covers 340 to 740 by 860 to 1060, so the
    // second point is well outside.
    const glm::vec2 centre(540, 960), away(100, 100);

    struct Case {
        const char* name;
        glm::vec2 down, up;
        int clicks;
    };
    const Case cases[] = {{"on the button", centre, centre, 1},
                          {"released elsewhere", centre, away, 0},
                          {"pressed elsewhere", away, centre, 0}};
    for (auto& c : cases) {
        clicks = 0;
        engine::InputFeed::TouchDown(0, c.down.x, c.down.y);
        // The frames between press and release let the UI see them as separate events.
        engine.StepFrames(2);
        engine::InputFeed::TouchUp(0, c.up.x, c.up.y);
        engine.StepFrames(2);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

} // namespace
