// Automatic layout: horizontal and vertical groups that line their children up, the per-child sizes
// they read, and a fitter that sizes an element to what it holds. Groups are applied in every layout
// pass; ForceRebuildLayoutImmediate runs one at once for code that reads the result in the same frame.
#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;

// Sizes a child asks of its group; a negative value leaves that size unset.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.f, minHeight = -1.f;
    float preferredWidth = -1.f, preferredHeight = -1.f;
    float flexibleWidth = -1.f, flexibleHeight = -1.f;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    // Places the children in the group's current rectangle (both axes at once).
    void SetLayout();
    void SetLayoutHorizontal() { SetLayout(); }
    void SetLayoutVertical() { SetLayout(); }
    // What the group needs to hold its children.
    glm::vec2 PreferredSize() const;

protected:
    virtual int Axis() const = 0; // 0 lines children left to right, 1 top to bottom
};

class HorizontalLayoutGroup : public LayoutGroup {
protected:
    int Axis() const override { return 0; }
};

class VerticalLayoutGroup : public LayoutGroup {
protected:
    int Axis() const override { return 1; }
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sets the element's size to its preferred size (that of its group or its text).
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit();
};

// The preferred size of an element: its layout element, else its group, else its text, else its size.
glm::vec2 PreferredSizeOf(const RectTransform& rt);

struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform& rt);
};

} // namespace engine::ui
