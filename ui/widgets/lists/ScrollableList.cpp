/*
 * Shows a long list through a small set of views that move inside a scroll view's content.
 * SetValue stores the entries, builds the views on first use and scrolls to the start; from then
 * on Update recycles views and LateUpdate folds the content position. View i stands for entry
 * currentFirst_ + i. The scroll view holds a folded position while the list reckons with the
 * unfolded one, so reads and writes go through ContentAnchoredPosition and
 * SetContentAnchoredPosition. A static list has one view per entry and skips recycling and
 * folding.
 */
#include "ui/widgets/lists/ScrollableList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/ExceptionTypes.h"
#include "platform/engine/Input.h"
#include "ui/widgets/lists/ScrollableListMath.h"

namespace Halvoran::UI::Lists {

using ::Engine::Ref;
using ::Engine::UI::RectTransform;
using ::Engine::UI::ScrollRect;

// ---- Properties ----

RectTransform& ScrollableList::ListRect() const {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect) throw InvalidOperationException("ScrollableList '" + Name() + "' needs a rect transform");
    return *rect;
}

Ref<ScrollRect> ScrollableList::GetScrollRect() const { return GetGameObject().GetComponent<ScrollRect>(); }

Ref<RectTransform> ScrollableList::Content() const {
    const auto scrollRect = GetScrollRect();
    return scrollRect ? scrollRect->Content() : Ref<RectTransform>();
}

glm::vec3 ScrollableList::ScrollDirection() const {
    return scrollMode == ScrollMode::Vertical ? glm::vec3(0.0f, -1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 ScrollableList::OffsetDirection() const {
    return scrollMode == ScrollMode::Vertical ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
}

// Without a step the first view's centre lies half a pitch along the scroll direction, moved by
// offset: vertical, size 100 and offset 10 give y = -50 + 10 = -40.
glm::vec3 ScrollableList::StartPoint() const {
    if (step == 0.0f) return singleElementSize_ * ScrollDirection() * 0.5f + offset * OffsetDirection();
    return initPos * OffsetDirection();
}

// Adds back the whole periods that folding took out; the sign differs because vertical content
// moves up and horizontal content moves left as the list advances.
glm::vec2 ScrollableList::ContentAnchoredPosition() const {
    const auto content = Content();
    if (!content) return glm::vec2(0.0f);
    glm::vec2 real = content->AnchoredPosition();
    if (staticList) return real;
    const float period = static_cast<float>(screensCount_) * singleElementSize_ * static_cast<float>(elements_.size());
    const float folded = static_cast<float>(foldedScreensCount_) * period;
    if (scrollMode == ScrollMode::Vertical) real.y += folded;
    else real.x -= folded;
    return real;
}

// Keeps the real content position small however far the list has run. With 5 vertical views of 100
// and 3 screens a period is 1500: position 2300 gives 4 screens, so one period is folded, the
// content goes to 800 and the views shift by 1500. Up to 3 screens nothing is folded, nor is a
// position before the start.
void ScrollableList::SetContentAnchoredPosition(const glm::vec2& position) {
    const auto content = Content();
    if (!content) return;
    if (staticList) {
        if (ListMath::DistanceSquared(content->AnchoredPosition(), position) >= ListMath::PositionTolerance)
            content->SetAnchoredPosition(position);
        return;
    }
    const int viewCount = static_cast<int>(elements_.size());
    const float length = singleElementSize_ * static_cast<float>(viewCount);
    const float period = static_cast<float>(screensCount_) * length;
    const float forward = scrollMode == ScrollMode::Vertical ? position.y : -position.x;
    const int screens = length != 0.0f ? static_cast<int>(forward / length) : 0;
    const int folded = screens - 1 < 0 ? 0 : (screens - 1) / screensCount_;
    glm::vec2 real = position;
    if (scrollMode == ScrollMode::Vertical) real.y -= static_cast<float>(folded) * period;
    else real.x += static_cast<float>(folded) * period;
    // A difference below the tolerance is not written, so the round trip in LateUpdate leaves a
    // resting content alone.
    if (ListMath::DistanceSquared(content->AnchoredPosition(), real) >= ListMath::PositionTolerance)
        content->SetAnchoredPosition(real);
    if (folded == foldedScreensCount_) return;

    // The content jumped back by whole periods: the views jump forward inside it by as much, so
    // nothing moves on screen.
    const glm::vec2 direction = scrollMode == ScrollMode::Vertical ? glm::vec2(0.0f, -1.0f) : glm::vec2(1.0f, 0.0f);
    // Needs the old fold count, so foldedScreensCount_ may change only after the views have moved.
    const glm::vec2 shift = singleElementSize_ * direction *
                            static_cast<float>((foldedScreensCount_ - folded) * screensCount_ * viewCount);
    for (const auto& element : elements_) {
        if (auto* rect = dynamic_cast<RectTransform*>(&element->GetTransform()))
            rect->SetAnchoredPosition(rect->AnchoredPosition() + shift);
    }
    foldedScreensCount_ = folded;
    SetContentSize();
    const auto scrollRect = GetScrollRect();
    if (scrollRect && scrollRect->Enabled()) {
        scrollRect->Rebuild();
        if (draging_) {
            // The scroll view measures the drag from where the content was when it began.
            scrollRect->OnEndDrag(pointerData_);
            scrollRect->OnBeginDrag(pointerData_);
        }
    }
}

// ---- Values ----

void ScrollableList::SetValue(std::shared_ptr<EntryList> list) {
    // A null list changes nothing; Clear passes an empty list instead. The list is shared with the
    // caller, not copied.
    if (!list) return;
    entries_ = std::move(list);
    // Before the first Init there are no views to replace and Init builds them, so this is for a
    // later change of size.
    if (staticList && initiated_ && entries_->size() != elements_.size()) GenerateElements();
    Init();
    if (staticList)
        for (std::size_t i = 0; i < elements_.size(); ++i) elements_[i]->DisplayValue(GetEntry(static_cast<int>(i)));
    ScrollToImmediate(0, firstSlotIndex_);
    SetContentSize();
    const auto scrollRect = GetScrollRect();
    if (scrollRect) {
        scrollRect->StopMovement();
        if (blockSwiping) scrollRect->SetEnabled(false);
    }
    valueSet_.Invoke();
    CheckIsScrollingEnabled(true);
}

void ScrollableList::Clear() { SetValue(std::make_shared<EntryList>()); }

void ScrollableList::Init() {
    if (initiated_) return;
    // Set first, so a nested call during Rebuild returns at once. The subscription comes after
    // Rebuild, so content moves made while building do not reach OnContentMoved through it.
    initiated_ = true;
    Rebuild();
    if (const auto scrollRect = GetScrollRect())
        valueChangedSubscription_ = scrollRect->ValueChanged().Subscribe([this](glm::vec2) { OnContentMoved(); });
    initialized_.Invoke();
}

ListEntry ScrollableList::GetEntry(int index) const {
    const int count = static_cast<int>(entries_->size());
    if (loop) {
        if (count == 0) return nullptr;
        // The second modulo handles negative indexes: with 5 entries, -1 becomes 4 and 7 becomes
        // 2.
        const int wrapped = ((index % count) + count) % count;
        return (*entries_)[static_cast<std::size_t>(wrapped)];
    }
    if (index < 0 || index >= count) return nullptr;
    return (*entries_)[static_cast<std::size_t>(index)];
}

void ScrollableList::RefreshElements() {
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i]) elements_[i]->DisplayValue(GetEntry(currentFirst_ + static_cast<int>(i)));
}

// ---- Slots and lookups ----

glm::vec3 ScrollableList::GetSlotPosition(int slotIndex) const {
    const glm::vec3 top = TopPosition();
    const glm::vec3 bottom = BottomPosition();
    // Three slots sit at 1/4, 2/4 and 3/4 of the way, so none touches an end; slot -1 gives the
    // top itself and slot 3 the bottom.
    const float t = std::clamp(static_cast<float>(slotIndex + 1) / static_cast<float>(slotsCount_ + 1), 0.0f, 1.0f);
    return top + (bottom - top) * t;
}

glm::vec3 ScrollableList::GetSlotLocalPosition(int slotIndex) const {
    return ListRect().InverseTransformPoint(GetSlotPosition(slotIndex));
}

// Gives a view index, not an entry index, or -1 without views; on a tie the earlier view wins.
int ScrollableList::NearestElement(float globalPrimary) const {
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const float distance = std::fabs(Primary(elements_[i]->GetTransform().Position()) - globalPrimary);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

int ScrollableList::GetSlotIndexAtGlobalSpacePosition(float globalPosition) const {
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (int slot = 0; slot < slotsCount_; ++slot) {
        const float distance = std::fabs(Primary(GetSlotPosition(slot)) - globalPosition);
        if (distance < best) {
            best = distance;
            nearest = slot;
        }
    }
    return nearest;
}

IScrollableElement& ScrollableList::GetElementAtSlot(int slotIndex) const {
    const int index = NearestElement(Primary(GetSlotPosition(slotIndex)));
    if (index < 0) throw InvalidOperationException("ScrollableList '" + Name() + "' has no element views");
    return *elements_[static_cast<std::size_t>(index)];
}

int ScrollableList::GetEntryIndexAtSlot(int slotIndex) const {
    if (!initiated_) return -1;
    const int index = NearestElement(Primary(GetSlotPosition(slotIndex)));
    // May lie outside the list, as views past an end count too; GetEntry turns such an index into
    // an empty entry, or wraps it in a looping list.
    return index < 0 ? -1 : index + currentFirst_;
}

ListEntry ScrollableList::GetEntryAtSlot(int slotIndex) const {
    const int index = GetEntryIndexAtSlot(slotIndex);
    if (!initiated_ || (index < 0 && !loop)) return nullptr;
    return GetEntry(index);
}

int ScrollableList::GetEntryIndexForElement(int elementIndex) const {
    return initiated_ ? elementIndex + currentFirst_ : -1;
}

ListEntry ScrollableList::GetEntryForElement(int elementIndex) const {
    return initiated_ ? GetEntry(elementIndex + currentFirst_) : nullptr;
}

glm::vec2 ScrollableList::GetContentAnchoredPositionForEntry(int index, int slotIndex) const {
    // Entries of one grid row share a position: with 3 to a row, entry 7 is in row 2.
    const int row = grid ? ListMath::FloorDiv(index, SecondarySize()) : index;
    const glm::vec2 current = ContentAnchoredPosition();
    // Vertical, size 100, first slot 1: entry 4 needs y 400 to stand in slot 1 and 300 to stand in
    // slot 2. Horizontal has the opposite sign.
    if (scrollMode == ScrollMode::Vertical)
        return {current.x, singleElementSize_ * static_cast<float>(firstSlotIndex_ + row - slotIndex)};
    return {singleElementSize_ * static_cast<float>(slotIndex - firstSlotIndex_ - row), current.y};
}

// The content position that would bring the entry to the first visible slot, against the one
// it has: the slot and the entry's place there must be the same slot, or the views waiting
// beyond the slots (additionalVisibleElements) shift the answer by as many pitches.
glm::vec3 ScrollableList::GetLocalPositionForElementAtIndex(int index) const {
    const glm::vec3 slot = GetSlotLocalPosition(firstSlotIndex_);
    const glm::vec2 shift = GetContentAnchoredPositionForEntry(index, firstSlotIndex_) - ContentAnchoredPosition();
    return {slot.x - shift.x, slot.y - shift.y, slot.z};
}

// ---- Frame callbacks ----

void ScrollableList::Update() {
    // Recycling comes first, so the scaling below works on views that are already in their new
    // places.
    if (initiated_ && !staticList) Recycle();
    CheckIsScrollingEnabled(false);
    ApplyScaling();
    if (trackPointer_ && ::Engine::Input::GetMouseButtonUp(0)) {
        // Cleared before snapping, so one release of the button snaps once.
        trackPointer_ = false;
        SnapContent();
    }
}

void ScrollableList::LateUpdate() {
    // Not a no-op: the unfolded position read here is folded afresh on writing, which moves
    // content and views back once scrolling has gone far enough.
    if (initiated_ && !staticList) SetContentAnchoredPosition(ContentAnchoredPosition());
}

void ScrollableList::OnEnable() { CheckIsScrollingEnabled(true); }

void ScrollableList::OnDisable() {
    StopSnapping();
    RoutineBehaviour::OnDisable();
}

void ScrollableList::OnDestroy() {
    StopSnapping();
    // An empty list rather than null, since GetEntry dereferences it without a test.
    entries_ = std::make_shared<EntryList>();
    elements_.clear();
    elementsRectTransforms_.clear();
    elementTemplate = nullptr;
    // The handler captures this, so it must not outlive the list.
    valueChangedSubscription_.Reset();
    RoutineBehaviour::OnDestroy();
}

}  // namespace Halvoran::UI::Lists
