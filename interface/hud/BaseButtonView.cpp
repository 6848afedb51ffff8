/*
 * Passes the engine button's click on to OnClickSignal and flips image alphas; Init needs `button`
 * set first and keeps the connection in a member, so the listener lasts as long as that
 * connection.
 */
#include "interface/hud/BaseButtonView.h"

#include "core/debug/Debugger.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

void BaseButtonView::Init() {
    if (!button) {
        Debugger::LogError("No button script!", &gameObject());
        return;
    }
    onClick = button->onClick.AddListener([this] { OnClickSignal.Invoke(); });
}

void BaseButtonView::FlipAlpha(engine::ui::Image& image) {
    image.color.a = image.color.a > 0.5f ? 0.f : 1.f;
}

void BaseButtonView::FlipAlphaOfChildren(engine::GameObject& root) {
    for (auto* image : root.GetComponentsInChildren<engine::ui::Image>(true))
        FlipAlpha(*image);
}
