/*
 * Feeds mouse, touch and key events into InputFeed, steps an Engine by whole frames and checks
 * what Input then reports. Fed events show up in Input only once a frame has run, so the checks
 * come after a StepFrames call. Input and InputFeed are used through static calls and share their
 * state between tests, which is why each test starts from Input::Reset.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

using namespace engine;

namespace {

// The engine member is built before the constructor body and destroyed after the destructor body,
// so both resets run while it is alive.
struct InputFixture : ::testing::Test {
    InputFixture() { Input::Reset(); }
    ~InputFixture() override { Input::Reset(); }
    Engine engine;
};

TEST_F(InputFixture, MousePressHoldDragReleaseBecomeTouchPhases) {
    // One frame's events and what Input must report after it. The steps run in order on the same
    // engine, so each starts from the state the last one left. A plain function pointer holds the
    // feed, so its lambdas can't capture anything.
    struct Step {
        const char* what;
        void (*feed)();
        TouchPhase phase;
        glm::vec2 position;
        glm::vec2 delta;
        bool down, held, up;
    };
    const Step steps[] = {
        {"press",
         [] { InputFeed::MouseDown(100, 200); },
         TouchPhase::Began,
         {100, 200},
         {0, 0},
         true,
         true,
         false},
        {"hold", [] {}, TouchPhase::Stationary, {100, 200}, {0, 0}, false, true, false},
        {"drag",
         [] {
             // Both moves fall in one frame and give one Moved touch. Its delta runs from the last
             // frame's position: (130, 240) less (100, 200) is (30, 40), not the (20, 35) of the
             // second move alone.
             InputFeed::MouseMove(110, 205);
             InputFeed::MouseMove(130, 240);
         },
         TouchPhase::Moved,
         {130, 240},
         {30, 40},
         false,
         true,
         false},
        {"hold after drag", [] {}, TouchPhase::Stationary, {130, 240}, {0, 0}, false, true, false},
        {"release",
         [] { InputFeed::MouseUp(130, 240); },
         TouchPhase::Ended,
         {130, 240},
         {0, 0},
         false,
         false,
         true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.feed();
        engine.StepFrames(1);
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, InputFeed::kMouseFingerId);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.position, s.position);
        EXPECT_EQ(t.deltaPosition, s.delta);
        EXPECT_EQ(Input::GetMouseButtonDown(0), s.down);
        EXPECT_EQ(Input::GetMouseButton(0), s.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), s.up);
        EXPECT_EQ(Input::mousePosition(), glm::vec3(s.position, 0.f));
    }
    // The ended touch and the button's up flag last one frame; a frame with no events clears them.
    engine.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Press and release are fed before a single frame runs. The first frame reports only Began and the
// release waits for the second, so neither edge is lost.
TEST_F(InputFixture, TapWithinOneFrameKeepsBothPhases) {
    InputFeed::MouseDown(10, 10);
    InputFeed::MouseUp(10, 10);
    engine.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    engine.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    engine.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(InputFeed::PendingEvents(), 0u);
}

TEST_F(InputFixture, BackKeyIsDownAndUpForOneFrameEach) {
    InputFeed::KeyDown(KeyCode::Escape);
    engine.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    InputFeed::KeyDown(KeyCode::Escape); // auto-repeat from the window changes nothing
    engine.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    InputFeed::KeyUp(KeyCode::Escape);
    engine.StepFrames(1);
    // Up and held are exclusive: in the frame that reports the release, GetKey is already false.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    engine.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::H));
    EXPECT_EQ(KeyCodeFromName("F5"), KeyCode::F5);
    EXPECT_FALSE(KeyCodeFromName("NoSuchKey").has_value());
}

TEST_F(InputFixture, SecondFingerIsIgnoredWithMultiTouchOff) {
    Input::multiTouchEnabled = false;
    InputFeed::TouchDown(3, 50, 50);
    InputFeed::TouchDown(4, 500, 500);
    engine.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    InputFeed::TouchUp(3, 50, 50);
    InputFeed::TouchMove(4, 520, 520);
    // The first of these frames can still show finger 3 as Ended; the second drops it, so a touch
    // left over could only be finger 4.
    engine.StepFrames(2);
    EXPECT_EQ(Input::touchCount(), 0) << "the ignored finger never appears";

    Input::multiTouchEnabled = true;
    InputFeed::TouchDown(5, 1, 1);
    InputFeed::TouchDown(6, 2, 2);
    engine.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 2);
    // Touches are listed in the order they went down, so index 1 is finger 6.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 6);
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0) << "out of range gives a default touch";
}

TEST_F(InputFixture, FocusLossCancelsFingersAndReleasesKeys) {
    InputFeed::MouseDown(10, 10);
    InputFeed::KeyDown(KeyCode::Space);
    engine.StepFrames(1);
    InputFeed::CancelAll();
    engine.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // The finger ends as Canceled rather than Ended, while the held key gets an ordinary up edge.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::anyKey());
}

// No fixture here, as its own engine would live alongside the two whose succession is tested.
TEST(Input, FreshEngineStartsWithoutTheOldFingers) {
    Input::Reset();
    {
        Engine first;
        InputFeed::TouchDown(1, 5, 5);
        // No TouchUp is fed, so the finger is still down when the first engine is destroyed.
        first.StepFrames(3);
        ASSERT_EQ(Input::touchCount(), 1);
    }
    Engine second;
    // Checked before and after a frame: the old touch must be gone at once, and stepping must not
    // bring it back.
    EXPECT_EQ(Input::touchCount(), 0);
    second.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
