// A colour ramp over 0..1 (bars coloured by what is left): colour keys and alpha keys, blended or fixed.
#pragma once
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine::ui {

struct GradientColorKey {
    glm::vec3 color{1.f};
    float time = 0.f;
};

struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f;
};

class Gradient {
public:
    enum class Mode { Blend, Fixed };
    Mode mode = Mode::Blend;

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    // Without keys: white.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};

} // namespace engine::ui
