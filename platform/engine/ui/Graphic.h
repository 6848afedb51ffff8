// Things a canvas draws: the base (colour, whether ray casts hit it) and images (a named sprite, drawn
// whole, sliced, or filled to a fraction).
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
public:
    Color color{1.f, 1.f, 1.f, 1.f};
    bool raycastTarget = true;
    RectTransform* rectTransform() const;
    // The colour as drawn: alpha times the canvas groups' alpha.
    Color DrawColor() const;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Where the fill starts: Horizontal left 0 / right 1; Vertical bottom 0 / top 1; radial fills
    // bottom 0, right 1, top 2, left 3 (Radial90: corners bottom-left 0 ... clockwise).
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    std::string sprite; // resource name of the sprite; empty draws a plain rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // A rectangle left out of the image (a hole): nothing is drawn inside it and ray casts there pass
    // through to what lies below. Null for a whole image.
    RectTransform* cutout = nullptr;

    float fillAmount() const { return fill; }
    void SetFillAmount(float value);

private:
    float fill = 1.f;
};

} // namespace engine::ui
