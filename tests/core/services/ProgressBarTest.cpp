/*
 * Checks that a progress bar limits its value to 0 to 1 before passing it to its slider, and that
 * a bar without a slider logs an error.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/services/ProgressBar.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

namespace {

TEST(ProgressBarTest, ShowsTheValueClampedToTheUnitRange) {
    engine::Engine engine;
    auto* object = engine::GameObject::Create("LoadingBar");
    auto& bar = object->AddComponent<ProgressBar>();
    auto& slider = object->AddComponent<engine::ui::Slider>();
    // With a maximum of 10 the slider itself would let 1.7 through, so a shown 1 comes from the
    // bar. NaN has to end up as 0.
    slider.maxValue = 10.f; // the bar clamps by itself, whatever the slider's range
    bar.slider = &slider;
    const std::pair<float, float> cases[] = {
        {0.4f, 0.4f}, {1.7f, 1.f}, {-0.2f, 0.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    for (auto [given, shown] : cases) {
        bar.UpdageProgress(given);
        EXPECT_FLOAT_EQ(slider.value(), shown) << given;
    }

    engine::Log::SetEcho(false);
    engine::Log::ClearBuffer();
    bar.slider = nullptr;
    bar.UpdageProgress(0.5f);
    EXPECT_EQ(engine::Log::CountErrors("ProgressBar -> UpdageProgress -> No slider"), 1u);
    engine::Log::SetEcho(true);
}

} // namespace
