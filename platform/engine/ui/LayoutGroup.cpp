/*
 * Measures and places the children of a layout group along one main axis, and sizes elements to
 * their content. PreferredSizeOf and LayoutGroup::PreferredSize call each other, so nested groups
 * are measured from the inside out. SetLayout first gathers the children's sizes, then shares out
 * the spare room, then walks a cursor along the axis and writes each child's anchors, size and
 * position. It reads the group's cached rectangle, so the group itself must have been laid out
 * before its children are placed.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Children that fail this test take no room and are not moved. The callers dereference the
// RectTransform of those that pass without checking it again.
bool Takes(const GameObject& child) {
    if (!child.activeSelf() || !child.GetComponent<RectTransform>()) return false;
    auto* element = child.GetComponent<LayoutElement>();
    return !(element && element->enabled() && element->ignoreLayout);
}

float Component2(glm::vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The element's size from its anchors and size offset now (its cached rectangle may predate a change).
glm::vec2 OwnSize(const RectTransform& rt) {
    glm::vec2 parentSize{0.f};
    if (auto* p = rt.gameObject().parent())
        if (auto* prt = p->GetComponent<RectTransform>()) parentSize = prt->LaidOutRect().size;
    // A parent 200 wide with anchors 0 and 1 and an offset of -20 gives 180; when both anchors are
    // equal, the offset alone is the size.
    return parentSize * (rt.anchorMax - rt.anchorMin) + rt.sizeDelta;
}

struct ChildSizes {
    float preferred = 0.f;
    float flexible = 0.f;
};

// A child the group does not control keeps its own size, and its LayoutElement sizes are not read
// here.
ChildSizes SizesOf(const GameObject& child, int axis, bool control, bool forceExpand) {
    auto& rt = *child.GetComponent<RectTransform>();
    ChildSizes s;
    if (!control) {
        s.preferred = Component2(OwnSize(rt), axis);
    } else {
        s.preferred = Component2(PreferredSizeOf(rt), axis);
        if (auto* e = child.GetComponent<LayoutElement>(); e && e->enabled()) {
            const float min = axis == 0 ? e->minWidth : e->minHeight;
            // An unset minimum is negative, so it loses to a preferred size of zero or more.
            s.preferred = std::max(s.preferred, min);
            s.flexible = std::max(0.f, axis == 0 ? e->flexibleWidth : e->flexibleHeight);
        }
    }
    // Forced expansion guarantees a share of at least 1: a child asking for 0.5 counts as 1, one
    // asking for 3 keeps 3.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

} // namespace

// An enabled group is asked before a text, and the element's own size stands in when there is
// neither. The layout element is applied last and per axis, so it can fix the width and leave the
// height to the content.
glm::vec2 PreferredSizeOf(const RectTransform& rt) {
    const GameObject& o = rt.gameObject();
    glm::vec2 size = OwnSize(rt);
    if (auto* group = o.GetComponent<LayoutGroup>(); group && group->enabled())
        size = group->PreferredSize();
    else if (auto* text = o.GetComponent<Text>(); text && text->enabled())
        size = text->PreferredSize();
    if (auto* e = o.GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0.f) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0.f) size.y = e->preferredHeight;
    }
    return size;
}

glm::vec2 LayoutGroup::PreferredSize() const {
    const int axis = Axis();
    float along = 0.f, across = 0.f;
    int n = 0;
    for (auto& child : gameObject().children()) {
        if (!Takes(*child)) continue;
        const glm::vec2 p = childControlWidth || childControlHeight
                                ? PreferredSizeOf(*child->GetComponent<RectTransform>())
                                : OwnSize(*child->GetComponent<RectTransform>());
        const bool controlAlong = axis == 0 ? childControlWidth : childControlHeight;
        const bool controlAcross = axis == 0 ? childControlHeight : childControlWidth;
        const glm::vec2 own = OwnSize(*child->GetComponent<RectTransform>());
        along += Component2(controlAlong ? p : own, axis);
        across = std::max(across, Component2(controlAcross ? p : own, 1 - axis));
        ++n;
    }
    // Spacing lies between children, not around them: three of 50 with spacing 10 need 170 before
    // padding.
    if (n > 1) along += spacing * static_cast<float>(n - 1);
    const glm::vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return axis == 0 ? glm::vec2(along, across) + pad : glm::vec2(across, along) + pad;
}

void LayoutGroup::SetLayout() {
    auto* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    const int axis = Axis();
    const Rect area = self->LaidOutRect();
    const glm::vec2 inner{area.size.x - padding.left - padding.right,
                          area.size.y - padding.top - padding.bottom};
    const bool controlAlong = axis == 0 ? childControlWidth : childControlHeight;
    const bool controlAcross = axis == 0 ? childControlHeight : childControlWidth;
    const bool expandAlong = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandAcross = axis == 0 ? childForceExpandHeight : childForceExpandWidth;
    const glm::vec2 align = AnchorFactors(childAlignment); // x: left..right, y: top..bottom

    std::vector<GameObject*> kids;
    for (auto& child : gameObject().children())
        if (Takes(*child)) kids.push_back(child);
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    // Leaving here keeps the unsigned size() - 1 below from wrapping round, and the slot division
    // from dividing by zero.
    if (kids.empty()) return;

    std::vector<ChildSizes> sizes;
    float total = spacing * static_cast<float>(kids.size() - 1);
    float flexTotal = 0.f;
    for (auto* k : kids) {
        sizes.push_back(SizesOf(*k, axis, controlAlong, expandAlong));
        total += sizes.back().preferred;
        flexTotal += sizes.back().flexible;
    }
    const float innerAlong = Component2(inner, axis);
    // Children that need more than the inner size are not shrunk; with no spare room they run past
    // the far edge.
    const float spare = std::max(0.f, innerAlong - total);
    // Spare room grows controlled children by their flexible share; uncontrolled expanding children get
    // wider slots instead, and whatever is left shifts the row by the alignment.
    float slotExtra = 0.f, offset = 0.f;
    // With 120 spare and shares of 1 and 3, the children grow by 30 and 90, which uses up the room
    // and leaves no offset.
    const bool grows = controlAlong && flexTotal > 0.f;
    if (!grows) {
        // With 120 spare and three children, each slot is 40 wider than its child, and the
        // alignment is applied inside the slot instead of to the whole row.
        if (expandAlong && !controlAlong)
            slotExtra = spare / static_cast<float>(kids.size());
        else
            offset = spare * Component2(align, axis);
    }

    float cursor = (axis == 0 ? padding.left : padding.top) + offset;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        auto& rt = *kids[i]->GetComponent<RectTransform>();
        float along = sizes[i].preferred;
        if (grows) along += spare * sizes[i].flexible / flexTotal;
        const float innerAcross = Component2(inner, 1 - axis);
        float across = Component2(OwnSize(rt), 1 - axis);
        if (controlAcross) {
            const float preferred = Component2(PreferredSizeOf(rt), 1 - axis);
            // Flexible shares play no part across the axis: the child either fills the inner size
            // or takes its preferred size, capped to fit.
            across = expandAcross ? innerAcross : std::min(preferred, innerAcross);
        }
        const float slot = along + slotExtra;
        const float inSlot = (slot - along) * Component2(align, axis);
        const float acrossStart =
            (axis == 0 ? padding.top : padding.left) + (innerAcross - across) * Component2(align, 1 - axis);

        // From the group's upper-left corner: x grows right, y grows down.
        const glm::vec2 size = axis == 0 ? glm::vec2(along, across) : glm::vec2(across, along);
        const glm::vec2 topLeft =
            axis == 0 ? glm::vec2(cursor + inSlot, acrossStart) : glm::vec2(acrossStart, cursor + inSlot);
        // With both anchors on the same corner, sizeDelta is the child's whole size, whatever the
        // parent measures. The child's earlier anchors are overwritten.
        rt.anchorMin = rt.anchorMax = {0.f, 1.f};
        rt.sizeDelta = size;
        // A child at 10 right and 20 down, sized 100 by 40 with a centred pivot, gets (60, -40); y
        // is negated because anchored positions grow upwards.
        const glm::vec2 anchored{topLeft.x + size.x * rt.pivot.x, -(topLeft.y + size.y * (1.f - rt.pivot.y))};
        // The reference point is the parent's upper-left corner from here on.
        rt.Layout(area);
        // This has to follow Layout, which moves the reference point but carries the old offset
        // over to it.
        rt.SetAnchoredPosition(anchored);
        cursor += slot + spacing;
    }
}

void ContentSizeFitter::Fit() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    glm::vec2 preferred{0.f};
    if (auto* group = gameObject().GetComponent<LayoutGroup>(); group && group->enabled())
        preferred = group->PreferredSize();
    else if (auto* text = gameObject().GetComponent<Text>(); text && text->enabled())
        preferred = text->PreferredSize();
    else
        return;
    // Holds while sizeDelta is the one the last layout used. Laid out at 300 with a sizeDelta of
    // 100, the anchors give 200, so a preferred 260 sets sizeDelta to 60. The cached rectangle
    // stays as it was until the next layout.
    const glm::vec2 parentSize = rt->LaidOutRect().size - rt->sizeDelta; // what the anchors give
    if (horizontalFit != FitMode::Unconstrained) rt->sizeDelta.x = preferred.x - parentSize.x;
    if (verticalFit != FitMode::Unconstrained) rt->sizeDelta.y = preferred.y - parentSize.y;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rt) {
    // The request goes to the root canvas, not just to this element; without a canvas nothing
    // happens.
    if (auto* c = rt.canvas()) c->rootCanvas()->UpdateLayout();
}

} // namespace engine::ui
