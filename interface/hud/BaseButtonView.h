// The base of every HUD and purchase button: turns the engine button's click into the view's own event;
// the button's mediator decides what a click does.
#pragma once
#include <vector>

#include "core/context/BaseView.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
} // namespace ui
} // namespace engine

class BaseButtonView : public BaseView {
public:
    engine::ui::Button* button = nullptr; // set by the builder
    engine::Event<> OnClickSignal;

    // Wires the click; a view without a button logs "No button script!" and stays unwired.
    virtual void Init();

    // The debug toggle: each image's alpha above 0.5 becomes 0, any other 1; the colour stays.
    static void FlipAlpha(engine::ui::Image& image);
    static void FlipAlphaOfChildren(engine::GameObject& root);

private:
    engine::ScopedConnection onClick;
};
