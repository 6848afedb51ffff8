// The on-screen stick of the real HUD: it shows where a drag starts, its handle follows the drag up to the
// rim, and a touch that starts on a HUD button shows nothing. The billboard turns to the camera.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "interface/hud/Joystick.h"
#include "publisher/toolkit/YuansHTPanel.h"
#include "support/MainSceneFixture.h"

namespace {

// Drives the HUD stick with synthetic touches in the loaded scene after Play has started. Each
// test feeds a touch event, steps frames so the game can react, then reads the stick's visibility
// and handle offset. The last test needs no touch and checks a billboard's direction against the
// main camera.
class JoystickTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        LoadMainScene();
        StartPlay();
        stick = engine::GameObject::Find("Joystick")->GetComponent<JoystickView>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // stick.
        ASSERT_NE(stick, nullptr);
    }
    glm::vec2 Handle() const { return stick->handle->anchoredPosition(); }
    JoystickView* stick = nullptr;
};

TEST_F(JoystickTest, TheHandleFollowsTheDragUpToTheRimAndTheStickHidesOnRelease) {
    EXPECT_FALSE(stick->IsShown());
    // Half the background's width is the handle's furthest travel, so the cases below hold
    // whatever size the scene gives it.
    const float rim = stick->background->sizeDelta.x / 2.f;
    engine::InputFeed::TouchDown(0, 540.f, 600.f);
    engine.StepFrames(2);
    ASSERT_TRUE(stick->IsShown());
    EXPECT_NEAR(stick->transform().position().x, 540.f, 0.5f) << "where the drag started";
    EXPECT_NEAR(stick->transform().position().y, 600.f, 0.5f);
    struct Case {
        glm::vec2 to;
        glm::vec2 handle; // in rims
    };
    // Offsets count from the touch-down point (540, 600), not from the preceding case, because the
    // finger stays down throughout. The last drag is (300, 300), about 424 long and past the 75
    // divider, so only its direction remains: 300 / 424 = 0.7071 on each axis.
    const Case cases[] = {
        {{540.f + 37.5f, 600.f}, {0.5f, 0.f}}, // half of the desktop divider: half way
        {{540.f, 600.f + 75.f}, {0.f, 1.f}},   // the divider: the rim
        {{540.f - 300.f, 600.f}, {-1.f, 0.f}}, // longer: still the rim
        {{540.f + 300.f, 900.f}, {0.7071f, 0.7071f}},
    };
    for (const Case& c : cases) {
        engine::InputFeed::TouchMove(0, c.to.x, c.to.y);
        engine.StepFrames(2);
        EXPECT_NEAR(Handle().x, c.handle.x * rim, 0.5f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(Handle().y, c.handle.y * rim, 0.5f) << c.to.x << "," << c.to.y;
    }
    engine::InputFeed::TouchUp(0, 840.f, 900.f);
    engine.StepFrames(2);
    EXPECT_FALSE(stick->IsShown());
    // The last case left the handle on the rim, so zero here shows that release recentres it.
    EXPECT_EQ(Handle(), glm::vec2(0.f));
}

TEST_F(JoystickTest, OnlyTheFirstDragBlocksTheFloatingAd) {
    // The counter is static, so the test compares against its starting value rather than assuming
    // zero.
    const int before = QVTOOL::YuansHTPanel::HtNumber();
    for (int i = 0; i < 2; ++i) {
        engine::InputFeed::TouchDown(0, 540.f, 600.f);
        engine.StepFrames(2);
        engine::InputFeed::TouchUp(0, 540.f, 600.f);
        engine.StepFrames(2);
    }
    EXPECT_EQ(QVTOOL::YuansHTPanel::HtNumber(), before + 1);
}

TEST_F(JoystickTest, ATouchOnAHudButtonShowsNoStick) {
    auto* pause = engine::GameObject::Find("PauseButton")->GetComponent<engine::ui::RectTransform>();
    const glm::vec2 at = pause->ScreenRect().center();
    engine::InputFeed::TouchDown(0, at.x, at.y);
    engine.StepFrames(2);
    EXPECT_FALSE(stick->IsShown());
    // This move is about 283 long, enough to push the handle to the rim had the stick taken the
    // touch.
    engine::InputFeed::TouchMove(0, at.x - 200.f, at.y - 200.f);
    engine.StepFrames(2);
    EXPECT_EQ(Handle(), glm::vec2(0.f)) << "the moves after it move no handle";
    engine::InputFeed::TouchUp(0, at.x - 200.f, at.y - 200.f);
    engine.StepFrames(2);
}

TEST_F(JoystickTest, TheBillboardFacesTheMainCamera) {
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* sign = engine::GameObject::Create("Sign");
    sign->transform().SetPosition({3.f, 1.f, 10.f});
    sign->AddComponent<LookAtCameraComponent>();
    engine.StepFrames(1);
    const glm::vec3 toCamera = glm::normalize(camera->transform().position() - sign->transform().position());
    // The dot product of two unit vectors is the cosine of their angle; 0.999 allows roughly 2.6
    // degrees.
    EXPECT_GT(glm::dot(sign->transform().forward(), toCamera), 0.999f);
}

} // namespace
