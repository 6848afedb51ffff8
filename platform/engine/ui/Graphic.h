// Things a canvas draws: the base (colour, whether ray casts hit it) and images (a named sprite, drawn
// whole, sliced, or filled to a fraction).
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;
class Graphic;

// Room for a graphic's string (a text's characters, an image's sprite name) that outlives the graphic:
// a graphic built anew time after time (a popup's, whose scene is made at each opening) writes into the
// same buffer each time instead of a new one.
struct StringRoom {
    explicit StringRoom(std::size_t bytes) { buffer.reserve(bytes); }
    std::string buffer; // the room, while no graphic holds it
    const Graphic* holder = nullptr;
};

class Graphic : public Component {
public:
    Color color{1.f, 1.f, 1.f, 1.f};
    bool raycastTarget = true;
    RectTransform* rectTransform() const;
    // The colour as drawn: alpha times the canvas groups' alpha.
    Color DrawColor() const;

protected:
    // Moves `field`'s characters into `given`'s buffer, which the graphic's destructor hands back with
    // ReturnRoom (`given` must outlive the graphic). A room another graphic holds stays with it; a
    // graphic holds one room at most.
    void UseRoom(std::string& field, StringRoom& given);
    // For the destructor of the class that owns the field, while the field still lives.
    void ReturnRoom() noexcept;

private:
    StringRoom* room = nullptr;
    std::string* roomField = nullptr;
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
    // The sprite's name in `room` (see StringRoom).
    void UseRoom(StringRoom& room) { Graphic::UseRoom(sprite, room); }
    ~Image() override { ReturnRoom(); }

private:
    float fill = 1.f;
};

} // namespace engine::ui
