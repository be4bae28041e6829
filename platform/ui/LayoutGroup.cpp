/*
 * Measures and places the children of a row or column. PreferredSizeOf and PreferredSize call each
 * other down the tree, so a group's size can include that of groups nested in it. Measuring
 * changes nothing; SetLayout writes the children's anchors, sizes and positions, working from the
 * group's current rectangle.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"

namespace Engine::UI {

namespace {

int Index(RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? 0 : 1; }

}  // namespace

float PreferredSizeOf(const RectTransform& rect, RectTransform::Axis axis) {
    const auto& object = rect.GetGameObject();
    if (auto group = object.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled())
        return group->PreferredSize(axis);
    if (auto element = object.GetComponent<LayoutElement>(); element && element->IsActiveAndEnabled()) {
        const float preferred = axis == RectTransform::Axis::Horizontal ? element->preferredWidth : element->preferredHeight;
        // Zero is a real request and collapses the axis; only a negative value falls through to
        // the current size.
        if (preferred >= 0.0f) return preferred;
    }
    return rect.GetRect().Size()[Index(axis)];
}

RectTransform* LayoutGroup::Rect() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    const auto& own = GetTransform();
    for (std::size_t i = 0; i < own.ChildCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(&own.GetChild(i));
        if (!child || !child->GetGameObject().ActiveInHierarchy()) continue;
        // A disabled element's ignoreLayout has no effect, so that child is laid out as usual.
        if (auto element = child->GetGameObject().GetComponent<LayoutElement>();
            element && element->IsActiveAndEnabled() && element->ignoreLayout)
            continue;
        children.push_back(child);
    }
    return children;
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform::Axis axis) const {
    const auto children = LayoutChildren();
    const bool along = axis == axis_;
    float size = 0.0f;
    for (const RectTransform* child : children) {
        const float childSize = PreferredSizeOf(*child, axis);
        // Sizes add up along the axis, and the largest counts across it: children of 20, 30 and 40
        // give 90 along and 40 across.
        size = along ? size + childSize : std::max(size, childSize);
    }
    // Three children have two gaps, so a spacing of 5 adds 10. The empty check matters because
    // size() is unsigned and 0 - 1 would wrap to a huge count.
    if (along && !children.empty()) size += spacing * static_cast<float>(children.size() - 1);
    const float pad = static_cast<float>(axis == RectTransform::Axis::Horizontal ? padding.Horizontal() : padding.Vertical());
    return size + pad;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* own = Rect();
    if (!own) return;
    const Engine::Rect rect = own->GetRect();
    const bool vertical = axis_ == RectTransform::Axis::Vertical;
    const float innerWidth = rect.width - static_cast<float>(padding.Horizontal());
    const float innerHeight = rect.height - static_cast<float>(padding.Vertical());
    float at = static_cast<float>(vertical ? padding.top : padding.left);
    for (RectTransform* child : LayoutChildren()) {
        // Read before the anchors change below, since stretched anchors contribute to a
        // rectangle's size.
        const glm::vec2 current = child->GetRect().Size();
        float width = current.x;
        float height = current.y;
        if (vertical) {
            if (childControlHeight) height = PreferredSizeOf(*child, RectTransform::Axis::Vertical);
            if (childControlWidth) width = innerWidth;
        } else {
            if (childControlWidth) width = PreferredSizeOf(*child, RectTransform::Axis::Horizontal);
            if (childControlHeight) height = innerHeight;
        }
        // With both anchors on the parent's upper-left corner, the size delta is the child's whole
        // size and its position is measured from that corner.
        child->SetAnchorMin({0.0f, 1.0f});
        child->SetAnchorMax({0.0f, 1.0f});
        child->SetSizeDelta({width, height});
        const glm::vec2 pivot = child->Pivot();
        const float left = vertical ? static_cast<float>(padding.left) : at;
        const float top = vertical ? at : static_cast<float>(padding.top);
        // The position is that of the pivot, with y pointing up, hence the minus. In a column with
        // left padding 10 and top padding 8, a 100 by 20 child with a centred pivot lands at (60,
        // -18); with spacing 4 the next child starts at 8 + 20 + 4 = 32.
        child->SetAnchoredPosition({left + width * pivot.x, -(top + height * (1.0f - pivot.y))});
        at += (vertical ? height : width) + spacing;
    }
}

}  // namespace Engine::UI
