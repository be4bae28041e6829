#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/RectOffset.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

// Arranges the active children of its object's rectangle (those without an ignoring layout
// element), from the upper left inside the padding. Layouts run when LayoutRebuilder rebuilds
// them.
class LayoutGroup : public Engine::Behaviour {
public:
    Engine::RectOffset padding;
    float spacing = 0.0f;
    // Whether the group sizes its children: along its axis to their preferred size, across it
    // to the space inside the padding.
    bool childControlWidth = false;
    bool childControlHeight = false;

    // The size the children need with the padding and spacing, on one axis.
    virtual float PreferredSize(RectTransform::Axis axis) const = 0;
    virtual void SetLayout() = 0;

protected:
    LayoutGroup() = default;

    RectTransform* Rect() const;
    std::vector<RectTransform*> LayoutChildren() const;
};

// A row (horizontal) or a column (vertical) of the children, in sibling order.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float PreferredSize(RectTransform::Axis axis) const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(RectTransform::Axis axis) : axis_(axis) {}

private:
    RectTransform::Axis axis_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(RectTransform::Axis::Horizontal) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(RectTransform::Axis::Vertical) {}
};

// The preferred size of a rectangle on an axis: its layout group's, else its layout element's,
// else its current size.
float PreferredSizeOf(const RectTransform& rect, RectTransform::Axis axis);

}  // namespace Engine::UI
