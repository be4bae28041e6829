/*
 * Holds an object at the height of one list entry: each LateUpdate reads the entry's local y from
 * the list, clamps it between the heights of the last slot and slot 0, and writes the resulting
 * world point to the object.
 */
#include "ui/widgets/lists/ScrollableListAnchor.h"

#include <algorithm>
#include <utility>

namespace Halvoran::UI::Lists {

void ScrollableListAnchor::Awake() {
    if (!anchoredTransform) anchoredTransform = ::Engine::Ref<::Engine::Transform>::From(&GetTransform());
}

void ScrollableListAnchor::SetAt(::Engine::Ref<ScrollableList> list, int entryIndex) {
    scrollableList = std::move(list);
    index = entryIndex;
}

float ScrollableListAnchor::minimumVerticalPosition() const {
    return scrollableList->GetSlotLocalPosition(scrollableList->SlotsCount() - 1).y;
}

float ScrollableListAnchor::maximumVerticalPosition() const { return scrollableList->GetSlotLocalPosition(0).y; }

glm::vec3 ScrollableListAnchor::GetPosition(float y) const {
    const float low = minimumVerticalPosition();
    const float high = maximumVerticalPosition();
    // std::clamp needs its lower bound first; sorting the two heights keeps that true whichever
    // slot is higher.
    const float kept = std::clamp(y, std::min(low, high), std::max(low, high));
    return scrollableList->GetTransform().TransformPoint({horizontalPosition, kept, 0.0f});
}

void ScrollableListAnchor::LateUpdate() {
    if (!scrollableList || !anchoredTransform) return;
    anchoredTransform->SetPosition(GetPosition(scrollableList->GetLocalPositionForElementAtIndex(index).y));
}

}  // namespace Halvoran::UI::Lists
