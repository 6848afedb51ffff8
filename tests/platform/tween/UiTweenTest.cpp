/*
 * Checks UI tweens by stepping a local engine in 0.1 s frames and reading the component's value
 * between steps. The first case sets the time scale to 0 and shows that a sequence set to real
 * time still advances. The second ends tweens early, once by hand and once by destroying the
 * target, and expects no completion call from either.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiObject.h"
#include "tween/Tweens.h"
#include "tween/UiTweens.h"

namespace {

using namespace engine::ui;

TEST(UiTween, PopupFadeRunsOnRealTimeWhileTheGameIsPaused) {
    engine::Engine engine;
    auto* canvas = CreateCanvas("PopupCanvas");
    auto* body = CreateUiObject("Body", canvas);
    auto& group = body->AddComponent<CanvasGroup>();
    group.alpha = 0.f;
    engine::Time::timeScale = 0.f;
    bool shown = false;
    auto showing = tween::Sequence::Create();
    showing.AppendInterval(0.2f)
        .Append(tween::Fade(group, 1.f, 0.3f).SetEase(tween::Ease::Linear))
        .OnComplete([&] { shown = true; })
        .SetUpdate(true);
    auto gameFade = tween::Fade(group, 0.f, 0.1f); // a game-time fade on the same group stands still
    for (int i = 0; i < 3; ++i)
        engine.Frame(0.1f);
    // Three frames give 0.3 s of real time: the interval takes 0.2 s and the linear 0.3 s fade
    // gets the other 0.1 s, hence 1/3.
    EXPECT_NEAR(group.alpha, 1.f / 3.f, 1e-4f);
    EXPECT_TRUE(gameFade.IsActive());
    gameFade.Kill();
    for (int i = 0; i < 3; ++i)
        engine.Frame(0.1f);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
}

TEST(UiTween, FillStopsWithItsImage) {
    engine::Engine engine;
    auto* canvas = CreateCanvas("World");
    auto* bar = CreateUiObject("Fill", canvas);
    auto& image = bar->AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.SetFillAmount(0.f);
    int done = 0;
    auto fill = tween::FillAmount(image, 1.f, 1.f).SetEase(tween::Ease::Linear).OnComplete([&] { ++done; });
    for (int i = 0; i < 5; ++i)
        engine.Frame(0.1f);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4f);
    fill.Kill(); // the hero stepped off: the fill stops and resets
    image.SetFillAmount(0.f);
    auto again = tween::FillAmount(image, 1.f, 1.f).OnComplete([&] { ++done; });
    engine::Destroy(bar);
    // These 2 s of frames exceed the 1 s duration, so a tween that outlived its image would
    // complete and raise `done`.
    for (int i = 0; i < 20; ++i)
        engine.Frame(0.1f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(again.IsActive());
}

} // namespace
