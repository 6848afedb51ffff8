/*
 * Works out a graphic's drawn colour, lends its string a longer-lived buffer, and answers what the
 * canvas groups on and above an object allow. The three group queries share one walk from the
 * object up through its parents. A lent room and its graphic point at each other until ReturnRoom
 * undoes the swap.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    Color c = color;
    c.a *= GroupAlpha(gameObject());
    return c;
}

void Graphic::UseRoom(std::string& field, StringRoom& given) {
    // A graphic that has a room, or a room that has a holder, leaves everything unchanged, and the
    // field keeps its own storage.
    if (room || given.holder) return;
    // Copying first and swapping second puts the text in the reserved buffer; the room keeps the
    // field's old storage until it is returned.
    given.buffer.assign(field);
    field.swap(given.buffer);
    given.holder = this;
    room = &given;
    roomField = &field;
}

void Graphic::ReturnRoom() noexcept {
    if (!room) return;
    room->buffer.swap(*roomField);
    room->holder = nullptr;
    room = nullptr;
}

void Image::SetFillAmount(float value) {
    fill = std::clamp(value, 0.f, 1.f);
}

namespace {
template <class Read> bool WalkGroups(const GameObject& object, Read&& read) {
    // 0: go on to the parent, 1: stop (the groups allow), 2: stop (a group refused).
    for (const GameObject* o = &object; o; o = o->parent()) {
        int verdict = 0;
        o->ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
            if (!g.enabled()) return true;
            // A refusal counts even from a group that ignores its parents.
            if (!read(g)) verdict = 2;
            else if (g.ignoreParentGroups) verdict = 1;
            return verdict == 0;
        });
        if (verdict != 0) return verdict == 1;
    }
    return true;
}
} // namespace

float GroupAlpha(const GameObject& object) {
    float alpha = 1.f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // A group at 0.5 inside another at 0.5 gives 0.25, unless the inner one ignores its
        // parents, which leaves 0.5.
        alpha *= std::clamp(g.alpha, 0.f, 1.f);
        return true;
    });
    return alpha;
}

bool GroupInteractable(const GameObject& object) {
    return WalkGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool GroupBlocksRaycasts(const GameObject& object) {
    return WalkGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

} // namespace engine::ui
