// The loading bar: shows a progress value in 0 ... 1 on its slider.
#pragma once
#include "engine/Component.h"

namespace engine::ui {
class Slider;
}

class ProgressBar : public engine::Component {
public:
    engine::ui::Slider* slider = nullptr; // set by the scene builder

    void UpdageProgress(float value);
};
