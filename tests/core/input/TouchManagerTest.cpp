/*
 * Checks how the touch manager turns raw finger input into began, moved and ended signals and the
 * positions that go with them. Five tests feed engine::InputFeed and step frames, so input takes
 * the whole path through the engine; two call ProcessTouch directly to drive single phases.
 * Blocking interface elements, recognised by their tag, and the model's game-going flag decide
 * what gets reported. The counters tally dispatches, and the manager's position fields show what
 * the last accepted touch left behind.
 */
#include <gtest/gtest.h>

#include "core/input/TouchManager.h"
#include "core/model/GameModel.h"
#include "core/services/CoroutineExecutor.h"
#include "core/signals/Signals.h"
#include "di/Injector.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace {

// Has no behaviour of its own; it merely gives the context object a component.
struct Host : engine::Component {};

class TouchManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        // Starts as true so that a test can see it turned off by the time the manager exists.
        engine::Input::multiTouchEnabled = true;
        host = engine::GameObject::Create("ContextRoot");
        host->AddComponent<Host>();
        in.BindSingleton<IGameModel, GameModel>();
        in.BindSingleton<CoroutineExecutor>();
        in.BindSignal<OnTouchBeganSignal>();
        in.BindSignal<OnTouchMovedSignal>();
        in.BindSignal<OnTouchEndSignal>();
        in.BindSingleton<TouchManager>();
        in.Get<CoroutineExecutor>().SetContextView(host);
        // Touches are read only while the game is going, so play is switched on before any input
        // is fed.
        in.Get<IGameModel>().SetIsGameGoing(true);
        touches = &in.Get<TouchManager>();
        conns[0] = in.Get<OnTouchBeganSignal>().AddListener([this] { ++began; });
        conns[1] = in.Get<OnTouchMovedSignal>().AddListener([this] { ++moved; });
        conns[2] = in.Get<OnTouchEndSignal>().AddListener([this] { ++ended; });
    }
    // The flag is global and does not keep its value through a test, so it is restored for the
    // tests that follow.
    void TearDown() override { engine::Input::multiTouchEnabled = true; }

    // A blocking interface element covering the screen rectangle [x0, x0 + 200] x [y0, y0 + 200].
    engine::GameObject* AddBlocker(float x0, float y0) {
        auto* canvas = engine::ui::CreateCanvas("HUD");
        auto* button = engine::ui::CreateUiObject("Blocker", canvas, {200, 200});
        auto& rect = engine::ui::RectOf(*button);
        // With anchors and pivot at zero the anchored position is the element's own lower-left
        // corner, so {400, 400} covers 400 to 600 on both axes.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.pivot = {0, 0};
        rect.SetAnchoredPosition({x0, y0});
        button->tag = TouchManager::DisableTouchesLayerTag;
        // The tag alone does not block: the image is the graphic whose raycastTarget flag is
        // consulted as well.
        button->AddComponent<engine::ui::Image>();
        return button;
    }

    // Members are destroyed in reverse order: the connections go first, then the injector that
    // supplies the signals they listen to, and the engine last. Reordering these fields changes
    // that sequence.
    engine::Engine engine;
    di::Injector in;
    engine::GameObject* host = nullptr;
    TouchManager* touches = nullptr;
    engine::ScopedConnection conns[3];
    int began = 0, moved = 0, ended = 0;
};

TEST_F(TouchManagerTest, DragDispatchesBeganMovedEndedAndKeepsPositions) {
    EXPECT_FALSE(engine::Input::multiTouchEnabled);
    engine::InputFeed::TouchDown(0, 100, 200);
    engine.StepFrames(1);
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(touches->IsTouched());
    EXPECT_EQ(touches->StartTouchPosition, glm::vec3(100, 200, 0));

    engine::InputFeed::TouchMove(0, 130, 260);
    engine.StepFrames(1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(touches->ScreenTouchPosition, glm::vec3(130, 260, 0));
    // The delta is counted from the last reported position, (130 - 100, 260 - 200), while the
    // start position stays where the finger first came down.
    EXPECT_EQ(touches->ScreenTouchDelta, glm::vec3(30, 60, 0));
    EXPECT_EQ(touches->StartTouchPosition, glm::vec3(100, 200, 0));

    // A finger held still reports a move every frame, with a zero delta.
    engine.StepFrames(3);
    // One move from the drag plus one for each of the three still frames makes 4.
    EXPECT_EQ(moved, 4);
    EXPECT_EQ(touches->ScreenTouchDelta, glm::vec3(0.f));

    engine::InputFeed::TouchUp(0, 130, 260);
    // The second frame would reveal an end that is reported twice.
    engine.StepFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(touches->IsTouched());
    EXPECT_EQ(began, 1);
}

TEST_F(TouchManagerTest, SecondFingerIsNotReported) {
    engine::InputFeed::TouchDown(0, 100, 200);
    engine.StepFrames(1);
    engine::InputFeed::TouchDown(1, 500, 500);
    engine::InputFeed::TouchMove(1, 600, 600);
    engine.StepFrames(2);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(touches->ScreenTouchPosition, glm::vec3(100, 200, 0));
    // Finger 0 is still down, so lifting finger 1 must not end the reported touch.
    engine::InputFeed::TouchUp(1, 600, 600);
    engine.StepFrames(1);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(touches->IsTouched());
}

TEST_F(TouchManagerTest, TapOnBlockingElementDispatchesNothing) {
    AddBlocker(0, 0);
    engine::InputFeed::TouchDown(0, 50, 50);
    engine.StepFrames(1);
    engine::InputFeed::TouchUp(0, 50, 50);
    engine.StepFrames(2);
    // The counters only go up, so a sum of 0 proves that each of them is 0.
    EXPECT_EQ(began + moved + ended, 0);
    EXPECT_FALSE(touches->IsTouched());
}

TEST_F(TouchManagerTest, DragOverBlockingElementIgnoresMovesThereButEndsThere) {
    AddBlocker(400, 400);
    engine::InputFeed::TouchDown(0, 100, 100);
    engine.StepFrames(1);
    engine::InputFeed::TouchMove(0, 450, 450); // over the element: ignored
    engine.StepFrames(1);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(touches->ScreenTouchPosition, glm::vec3(100, 100, 0));
    engine::InputFeed::TouchMove(0, 700, 700); // past it: resumes
    engine.StepFrames(1);
    EXPECT_EQ(moved, 1);
    // The ignored move left the stored position at (100, 100), so the delta is 700 - 100 = 600 on
    // each axis, not the 250 counted from the ignored point.
    EXPECT_EQ(touches->ScreenTouchDelta, glm::vec3(600, 600, 0));
    engine::InputFeed::TouchMove(0, 500, 500);
    engine.StepFrames(1);
    engine::InputFeed::TouchUp(0, 500, 500); // lifted over the element: still ends
    engine.StepFrames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(touches->IsTouched());
}

TEST_F(TouchManagerTest, ABlockingElementBlocksOnlyWhileItAndItsCanvasAreShown) {
    engine::GameObject* blocker = AddBlocker(0, 0);
    engine::GameObject* canvas = blocker->parent();
    // Applies one change, sends a whole tap at (50, 50), inside the blocker, and returns how many
    // began signals it caused. The closing Ended keeps a call from leaving a touch open for the
    // next one.
    auto beganAfter = [&](auto&& change) {
        change();
        const int before = began;
        touches->ProcessTouch(engine::TouchPhase::Began, {50, 50, 0});
        touches->ProcessTouch(engine::TouchPhase::Ended, {50, 50, 0});
        return began - before;
    };
    EXPECT_EQ(beganAfter([] {}), 0);
    EXPECT_EQ(beganAfter([&] { blocker->SetActive(false); }), 1) << "a hidden element blocks nothing";
    EXPECT_EQ(beganAfter([&] { blocker->SetActive(true); }), 0);
    EXPECT_EQ(beganAfter([&] { canvas->SetActive(false); }), 1);
    EXPECT_EQ(beganAfter([&] { canvas->SetActive(true); }), 0) << "a canvas shown again blocks again";
    // Element and canvas are both shown again by now, so raycastTarget alone accounts for the tap
    // getting through.
    EXPECT_EQ(beganAfter([&] { blocker->GetComponent<engine::ui::Image>()->raycastTarget = false; }), 1);
}

TEST_F(TouchManagerTest, CancelOverBlockingElementEndsTheTouch) {
    AddBlocker(400, 400);
    touches->ProcessTouch(engine::TouchPhase::Began, {100, 100, 0});
    // The point (450, 450) lies inside the blocker. A cancel there ends the touch just as a lift
    // does; if it were ignored like a move, the manager would stay touched with no finger down.
    touches->ProcessTouch(engine::TouchPhase::Canceled, {450, 450, 0});
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(touches->IsTouched());
}

TEST_F(TouchManagerTest, NothingIsReadWhileTheGameIsNotGoing) {
    in.Get<IGameModel>().SetIsGameGoing(false);
    engine::InputFeed::TouchDown(0, 100, 200);
    engine.StepFrames(1);
    EXPECT_EQ(began, 0);
    EXPECT_FALSE(touches->IsTouched());
}

} // namespace
