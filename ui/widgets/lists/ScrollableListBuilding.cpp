// The list's views: pitches from the element size, fitting the list's rectangle to whole
// elements, laying out the slots, and making, placing and destroying the recycled views.

#include "ui/widgets/lists/ScrollableList.h"

#include <algorithm>
#include <cmath>

#include "framework/logging/Log.h"
#include "platform/engine/Instantiate.h"
#include "ui/widgets/lists/ScrollableListMath.h"

namespace Halvoran::UI::Lists {

using ::Engine::Ref;
using ::Engine::UI::RectTransform;
using ::Engine::UI::ScrollRect;

// ---- Building ----

void ScrollableList::Rebuild() {
    if (!elementTemplate) {
        Log::ErrorFormat(0, this, "ScrollableList '{0}' has no element template; no element views are built.", Name());
        return;
    }
    auto* rect = dynamic_cast<RectTransform*>(&elementTemplate->GetTransform());
    Rebuild(rect ? rect->GetRect() : ::Engine::Rect{});
}

// A pitch is the distance from one element to the next: height 100 with gap 10 gives 110 in a
// vertical list. A non-zero step replaces the main pitch on a rebuild but not on a rescale; the
// cross pitch ignores it.
bool ScrollableList::ComputePitches(const ::Engine::Rect& elementSize, bool useStep) {
    const bool vertical = scrollMode == ScrollMode::Vertical;
    singleElementSize_ = (vertical ? elementSize.height : elementSize.width) + gap;
    singleElementSecondarySize_ = (vertical ? elementSize.width : elementSize.height) + gap;
    if (useStep && step != 0.0f) singleElementSize_ = step;
    return true;
}

// The order matters: the fit needs the pitches, and the slots are counted from the viewport as it
// is after the fit.
void ScrollableList::Rebuild(const ::Engine::Rect& elementSize) {
    ComputePitches(elementSize, true);
    ResizeRectTransform();
    GenerateElements();
    if (const auto scrollRect = GetScrollRect()) {
        scrollRect->SetHorizontal(scrollMode == ScrollMode::Horizontal);
        scrollRect->SetVertical(scrollMode == ScrollMode::Vertical);
        if (loop) scrollRect->SetMovementType(ScrollRect::MovementType::Unrestricted);
    }
}

// Reuses the existing views and redoes only their geometry; no entry is displayed anew here.
// PlaceElements gets the same first place as in GenerateElements, so the views line up with the
// recycling limits.
void ScrollableList::Rescale(const ::Engine::Rect& elementSize) {
    ComputePitches(elementSize, false);
    ResizeRectTransform();
    SetScrollRectContent();
    if (!LayOutSlots()) {
        DestroyElements();
        return;
    }
    const int sec = SecondarySize();
    PlaceElements(staticList ? 0 : -(additionalVisibleElements + 1) * sec);
    elementsRectTransforms_.clear();
    for (const auto& element : elements_)
        elementsRectTransforms_.push_back(Ref<RectTransform>::From(dynamic_cast<RectTransform*>(&element->GetTransform())));
    ApplyScaling();
    SetContentSize();
}

// Moves the list's edges until its length is a whole number of pitches. With length 250 and pitch
// 100, n is 2.5: a cut keeps 2 elements (d = -50), an extend makes room for 3 (d = 50). The
// centred modes split d over both edges; the others hold the top or left edge and move the
// opposite one. n is at least 1, so a list of length 60 grows to 100 even when cutting.
void ScrollableList::FitAxis(bool vertical, float pitch) {
    if (resizeMode == ResizeMode::None || !(pitch > 0.0f) || !std::isfinite(pitch)) return;
    RectTransform& rect = ListRect();
    const ::Engine::Rect own = rect.GetRect();
    const float length = vertical ? own.height : own.width;
    const float n = std::max(length / pitch, 1.0f);
    const bool extend = resizeMode == ResizeMode::Extend || resizeMode == ResizeMode::CenteredExtend;
    const bool centred = resizeMode == ResizeMode::CenteredCut || resizeMode == ResizeMode::CenteredExtend;
    const float whole = extend ? std::ceil(n) : std::floor(n);
    const float d = whole * pitch - length;
    glm::vec2 offsetMin = rect.OffsetMin();
    glm::vec2 offsetMax = rect.OffsetMax();
    if (vertical) {
        if (centred) {
            offsetMin.y -= d / 2.0f;
            offsetMax.y += d / 2.0f;
        } else {
            offsetMin.y -= d;
        }
    } else if (centred) {
        offsetMax.x += d / 2.0f;
        offsetMin.x -= d / 2.0f;
    } else {
        offsetMax.x += d;
    }
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

void ScrollableList::ResizeRectTransform() {
    const bool vertical = scrollMode == ScrollMode::Vertical;
    FitAxis(vertical, singleElementSize_);
    if (grid) FitAxis(!vertical, singleElementSecondarySize_);
}

// Anchors and pivot go to the top (or left) edge, so an anchored position of zero is the start of
// the list and the size delta along the axis is the content's length.
void ScrollableList::SetScrollRectContent() {
    const auto content = Content();
    if (!content) return;
    const glm::vec2 min = content->AnchorMin();
    const glm::vec2 max = content->AnchorMax();
    if (scrollMode == ScrollMode::Vertical) {
        content->SetAnchorMin({grid ? 0.0f : min.x, 1.0f});
        content->SetAnchorMax({grid ? 1.0f : max.x, 1.0f});
        content->SetPivot({0.5f, 1.0f});
    } else {
        content->SetAnchorMin({0.0f, grid ? 0.0f : min.y});
        content->SetAnchorMax({0.0f, grid ? 1.0f : max.y});
        content->SetPivot({0.0f, 0.5f});
    }
    content->SetAnchoredPosition(glm::vec2(0.0f));
    if (grid) {
        content->SetOffsetMin(glm::vec2(0.0f));
        content->SetOffsetMax(glm::vec2(0.0f));
    }
    // The fold count is cleared together with the position, as the virtual position depends on
    // both.
    foldedScreensCount_ = 0;
}

// Counts the slots and fixes the two recycling limits. Both callers run SetScrollRectContent
// first, because the limits are measured through the content's transform and must be taken with it
// at its start.
bool ScrollableList::LayOutSlots() {
    const auto scrollRect = GetScrollRect();
    const auto content = Content();
    const RectTransform* view = scrollRect ? scrollRect->ViewRect() : nullptr;
    if (!view || !content) {
        Log::ErrorFormat(0, this, "ScrollableList '{0}' needs a scroll view with a content rectangle on its object.",
                         Name());
        return false;
    }
    const bool vertical = scrollMode == ScrollMode::Vertical;
    const ::Engine::Rect viewRect = view->GetRect();
    const float along = vertical ? viewRect.height : viewRect.width;
    const float across = vertical ? viewRect.width : viewRect.height;
    // A zero pitch or viewport leaves no whole slot to lay views out on.
    const float slots = std::fabs(along / singleElementSize_);
    const float cells = std::fabs(across / singleElementSecondarySize_);
    // A zero pitch divides to infinity or NaN, and casting either to int is undefined, so both are
    // caught before the casts below.
    if (!std::isfinite(slots) || std::ceil(slots) < 1.0f || (grid && (!std::isfinite(cells) || std::ceil(cells) < 1.0f))) {
        Log::ErrorFormat(0, this,
                         "ScrollableList '{0}': element pitch {1} x {2} over a viewport of {3} x {4} gives no slots; "
                         "no element views are built.",
                         Name(), singleElementSize_, singleElementSecondarySize_, along, across);
        slotsCount_ = firstSlotIndex_ = lastSlotIndex_ = 0;
        return false;
    }
    // A part of a slot counts as a whole one: a viewport of 450 with pitch 100 gives 5 visible
    // slots. With 1 additional element on each side, the first slot is 1, the last is 5 and there
    // are 7 in all.
    const int visible = static_cast<int>(std::ceil(slots));
    secondarySize_ = grid ? static_cast<int>(std::ceil(cells)) : 1;
    const int extra = additionalVisibleElements;
    firstSlotIndex_ = extra;
    lastSlotIndex_ = extra + visible - 1;
    slotsCount_ = visible + 2 * extra;

    const glm::vec3 pitch = singleElementSize_ * ScrollDirection();
    glm::vec2 anchorMin(0.0f), anchorMax(0.0f);
    if (auto* templateRect = elementTemplate ? dynamic_cast<RectTransform*>(&elementTemplate->GetTransform()) : nullptr) {
        anchorMin = templateRect->AnchorMin();
        anchorMax = templateRect->AnchorMax();
    }
    const float nx = vertical ? (anchorMin.x + anchorMax.x) / 2.0f : 0.0f;
    const float ny = vertical ? 1.0f : (anchorMin.y + anchorMax.y) / 2.0f;
    const ::Engine::Rect contentRect = content->GetRect();
    const glm::vec3 reference = glm::vec3(contentRect.XMin() + std::clamp(nx, 0.0f, 1.0f) * contentRect.width,
                                          contentRect.YMin() + std::clamp(ny, 0.0f, 1.0f) * contentRect.height, 0.0f) +
                                StartPoint();
    // The limits lie one row outside the outermost slots: with 5 visible and 1 additional, at rows
    // -2 and 6 counted from entry 0. These are also the rows where GenerateElements puts the first
    // and last views of a recycled list.
    SetTopPosition(content->TransformPoint(reference - static_cast<float>(extra + 1) * pitch));
    SetBottomPosition(content->TransformPoint(reference + static_cast<float>(extra + visible) * pitch));
    return true;
}

void ScrollableList::DestroyElements() {
    for (const auto& element : elements_) {
        if (!element) continue;
        auto& object = element->GetGameObject();
        object.SetActive(false);
        object.GetTransform().SetParent(nullptr, false);
        ::Engine::Object::Destroy(&object);
    }
    elements_.clear();
    elementsRectTransforms_.clear();
}

void ScrollableList::GenerateElements() {
    DestroyElements();
    SetScrollRectContent();
    if (!LayOutSlots() || !elementTemplate) return;
    const auto content = Content();
    const int sec = SecondarySize();
    const int extra = additionalVisibleElements;
    const int visible = lastSlotIndex_ - firstSlotIndex_ + 1;
    // One spare row waits beyond the slots on either side. With 5 visible, 1 additional and 3
    // cells a row, k runs from -6 to 20: 27 views in rows -2 to 6.
    int firstK = -(extra + 1) * sec;
    int lastK = (extra + visible + 1) * sec - 1;
    // A static list has one view per entry and no spare rows, so an empty one makes no views.
    if (staticList) {
        firstK = 0;
        lastK = static_cast<int>(entries_->size()) - 1;
    }
    for (int k = firstK; k <= lastK; ++k) {
        auto copy = ::Engine::Instantiate(*elementTemplate);
        copy->GetTransform().SetParent(content.Get(), false);
        copy->SetActive(true);
        auto element = copy->GetComponent<IScrollableElement>();
        if (!element) {
            Log::ErrorFormat(0, this, "ScrollableList '{0}': the element template '{1}' has no list element view.",
                             Name(), elementTemplate->Name());
            ::Engine::Object::Destroy(copy);
            // The copy without a view component isn't in elements_ yet, so it is destroyed on its
            // own; this call removes those made before it.
            DestroyElements();
            return;
        }
        elements_.push_back(element);
    }
    PlaceElements(firstK);
    for (const auto& element : elements_)
        elementsRectTransforms_.push_back(Ref<RectTransform>::From(dynamic_cast<RectTransform*>(&element->GetTransform())));
    ApplyScaling();
}

void ScrollableList::PlaceElements(int firstK) {
    const bool vertical = scrollMode == ScrollMode::Vertical;
    const int sec = SecondarySize();
    const glm::vec3 start = StartPoint();
    const glm::vec3 pitch = singleElementSize_ * ScrollDirection();
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        auto* rect = dynamic_cast<RectTransform*>(&elements_[i]->GetTransform());
        if (!rect) continue;
        const int k = firstK + static_cast<int>(i);
        glm::vec2 min = rect->AnchorMin();
        glm::vec2 max = rect->AnchorMax();
        if (vertical) min.y = max.y = 1.0f;
        else min.x = max.x = 0.0f;
        rect->SetAnchorMin(min);
        rect->SetAnchorMax(max);
        // Rounding down keeps the cells before entry 0 in whole rows: with 3 a row, places -6 to
        // -4 give row -2, and -3 to -1 give row -1.
        const int row = grid ? ListMath::FloorDiv(k, sec) : k;
        rect->SetAnchoredPosition3D(start + static_cast<float>(row) * pitch);
    }
    if (!grid) return;
    // The second pass spreads the cells of a row: with a cross pitch of 100 and 3 cells they go to
    // 50, 150 and 250. The index i serves as well as k because firstK is a multiple of sec. The
    // main-axis anchors are those of the first pass, so the row position read back stays valid.
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        auto* rect = dynamic_cast<RectTransform*>(&elements_[i]->GetTransform());
        if (!rect) continue;
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({0.0f, 1.0f});
        const float cross = singleElementSecondarySize_ / 2.0f +
                            singleElementSecondarySize_ * static_cast<float>(static_cast<int>(i) % sec);
        glm::vec2 position = rect->AnchoredPosition();
        if (vertical) position.x = cross;
        else position.y = -cross;
        rect->SetAnchoredPosition(position);
    }
}

glm::vec3 ScrollableList::LeadingEdge() const {
    const ::Engine::Rect own = ListRect().GetRect();
    return scrollMode == ScrollMode::Vertical ? glm::vec3(0.0f, own.YMax(), 0.0f) : glm::vec3(own.XMin(), 0.0f, 0.0f);
}

// Kept relative to the leading edge in the list's own space, so the limit stays put while the
// content scrolls and follows the list when it is moved or resized.
void ScrollableList::SetTopPosition(const glm::vec3& world) {
    topElementOffset_ = ListRect().InverseTransformPoint(world) - LeadingEdge();
}

void ScrollableList::SetBottomPosition(const glm::vec3& world) {
    bottomElementOffset_ = ListRect().InverseTransformPoint(world) - LeadingEdge();
}

glm::vec3 ScrollableList::TopPosition() const { return ListRect().TransformPoint(topElementOffset_ + LeadingEdge()); }

glm::vec3 ScrollableList::BottomPosition() const {
    return ListRect().TransformPoint(bottomElementOffset_ + LeadingEdge());
}

}  // namespace Halvoran::UI::Lists
