// Moving the list: bringing an entry to a slot, whether either way can scroll, and recycling
// the views from one end to the other while the content folds back every few screens.

#include "ui/widgets/lists/ScrollableList.h"

#include <algorithm>
#include <cmath>

#include "ui/widgets/lists/ScrollableListMath.h"

namespace Halvoran::UI::Lists {

// ---- Scrolling to entries ----

void ScrollableList::ScrollTo(int index, int slotIndex, bool animate, float speed) {
    if (!animate) {
        ScrollToImmediate(index, slotIndex);
        return;
    }
    roundedSnap_ = false;
    StartSnap(GetContentAnchoredPositionForEntry(index, slotIndex), speed < 0.0f ? scrollingSpeed : speed);
}

void ScrollableList::ScrollTo(int index, bool setTargetIndexInTheMiddleOfTheList, bool animate, float speed) {
    // With 7 slots, entry 10 is sent as entry 7 to slot 0, which puts entry 10 in slot 3.
    if (setTargetIndexInTheMiddleOfTheList) index -= slotsCount_ / 2;
    ScrollTo(index, 0, animate, speed);
}

// Moves the content, renumbers the window of entries and gives each view its new entry. The
// content must move first: the views are its children, and delta is measured from where that move
// leaves them.
void ScrollableList::ScrollToImmediate(int index, int slotIndex) {
    SetContentAnchoredPosition(GetContentAnchoredPositionForEntry(index, slotIndex));
    if (staticList) return;
    const int sec = SecondarySize();
    const int slotOffset = grid ? slotIndex * sec : slotIndex;
    const int viewCount = static_cast<int>(elements_.size());
    // The first view lies one row before slot 0. Entry 10 in slot 2, with 9 views and no grid,
    // gives the window 7 to 15.
    currentFirst_ = index - slotOffset - sec;
    currentLast_ = index + viewCount - slotOffset - sec - 1;
    if (!elements_.empty()) {
        // One shift for all views keeps their spacing and puts the first back on the top limit,
        // where Recycle expects it.
        const float delta = Primary(TopPosition()) - Primary(elements_.front()->GetTransform().Position());
        const glm::vec3 along = scrollMode == ScrollMode::Vertical ? glm::vec3(0.0f, delta, 0.0f) : glm::vec3(delta, 0.0f, 0.0f);
        for (int i = 0; i < viewCount; ++i) {
            auto& transform = elements_[static_cast<std::size_t>(i)]->GetTransform();
            transform.SetPosition(transform.Position() + along);
            elements_[static_cast<std::size_t>(i)]->DisplayValue(GetEntry(currentFirst_ + i));
        }
    }
    // Speed left from an earlier drag would carry the content off the entry just reached.
    if (const auto scrollRect = GetScrollRect()) scrollRect->StopMovement();
    StopSnapping();
    CheckIsScrollingEnabled(false);
}

bool ScrollableList::CanScrollBack() const {
    if (loop) return true;
    const int index = GetEntryIndexAtSlot(firstSlotIndex_);
    // A grid compares rows: with 3 a row, entry 2 in the first slot is still in row 0, so there is
    // no way back.
    return grid ? ListMath::FloorDiv(index, SecondarySize()) > 0 : index > 0;
}

bool ScrollableList::CanScrollForward() const {
    if (loop) return true;
    const int index = GetEntryIndexAtSlot(lastSlotIndex_);
    const int last = static_cast<int>(entries_->size()) - 1;
    if (grid) {
        const int sec = SecondarySize();
        return ListMath::FloorDiv(index, sec) < ListMath::FloorDiv(last, sec);
    }
    return index < last;
}

void ScrollableList::ScrollBack() {
    const int row = SecondarySize();
    const int target = CanScrollBack() ? GetEntryIndexAtSlot(firstSlotIndex_) - row : 0;
    ScrollTo(target, firstSlotIndex_, true, scrollingSpeed);
}

void ScrollableList::ScrollForward() {
    const int row = SecondarySize();
    const int target =
        CanScrollForward() ? GetEntryIndexAtSlot(lastSlotIndex_) + row : static_cast<int>(entries_->size()) - 1;
    ScrollTo(target, lastSlotIndex_, true, scrollingSpeed);
}

// Both states are stored before an event is raised, so a handler that leads to another check
// compares with the new ones.
void ScrollableList::CheckIsScrollingEnabled(bool callEventsWithoutChangeOfStates) {
    const bool back = CanScrollBack();
    const bool forward = CanScrollForward();
    const bool backChanged = back != isScrollBackEnabled_;
    const bool forwardChanged = forward != isScrollForwadEnabled_;
    isScrollBackEnabled_ = back;
    isScrollForwadEnabled_ = forward;
    if (forwardChanged || callEventsWithoutChangeOfStates)
        (forward ? scrollForwardEnabled_ : scrollForwardDisabled_).Invoke();
    if (backChanged || callEventsWithoutChangeOfStates) (back ? scrollBackEnabled_ : scrollBackDisabled_).Invoke();
}

// ---- Recycling and folding ----

void ScrollableList::MoveViewPrimary(IScrollableElement& view, float primary) {
    auto& transform = view.GetTransform();
    glm::vec3 position = transform.Position();
    if (scrollMode == ScrollMode::Vertical) position.y = primary;
    else position.x = primary;
    transform.SetPosition(position);
}

// Moves one view from the front to the back. After the turn, elements_[sec - 1] belongs to the row
// behind the view's old one, and that row's distance past the top limit is carried over to the
// bottom limit. With limits 200 and -600, pitch 100 and that row at 210, the view goes to -590,
// one pitch below the last at -490. This keeps the spacing however far a frame scrolled.
void ScrollableList::FirstToLast() {
    auto view = elements_.front();
    elements_.erase(elements_.begin());
    elements_.push_back(view);
    const float p = Primary(elements_[static_cast<std::size_t>(SecondarySize() - 1)]->GetTransform().Position());
    MoveViewPrimary(*view, Primary(BottomPosition()) + (p - Primary(TopPosition())));
    ++currentFirst_;
    ++currentLast_;
    view->DisplayValue(GetEntry(currentLast_));
}

// The mirror of FirstToLast: the row now at the back is measured against the bottom limit, and the
// view is placed at the same distance from the top one.
void ScrollableList::LastToFirst() {
    auto view = elements_.back();
    elements_.pop_back();
    elements_.insert(elements_.begin(), view);
    const float p = Primary(elements_[elements_.size() - static_cast<std::size_t>(SecondarySize())]->GetTransform().Position());
    MoveViewPrimary(*view, Primary(TopPosition()) + (p - Primary(BottomPosition())));
    --currentFirst_;
    --currentLast_;
    view->DisplayValue(GetEntry(currentFirst_));
}

void ScrollableList::Recycle() {
    const int sec = SecondarySize();
    const int count = static_cast<int>(elements_.size());
    if (count < 2 * sec) return;
    const bool vertical = scrollMode == ScrollMode::Vertical;
    for (int pass = 0; pass < MaxRecyclePasses; ++pass) {
        const float top = Primary(TopPosition());
        const float bottom = Primary(BottomPosition());
        const float second = Primary(elements_[static_cast<std::size_t>(sec)]->GetTransform().Position());
        // The second row is tested, not the first, because the first rests on the limit itself. A
        // whole row moves at once, or a grid's row would be split between both ends.
        if (vertical ? second >= top : second <= top) {
            for (int i = 0; i < sec; ++i) FirstToLast();
            continue;
        }
        const float secondLast = Primary(elements_[static_cast<std::size_t>(count - sec - 1)]->GetTransform().Position());
        if (vertical ? secondLast <= bottom : secondLast >= bottom) {
            for (int i = 0; i < sec; ++i) LastToFirst();
            continue;
        }
        break;
    }
}

// With 9 views, 10 screens and nothing folded, this holds for up to 9 * 12 = 108 entries; after
// one fold, for up to 198.
bool ScrollableList::IsLastScreen() const {
    const int viewCount = static_cast<int>(elements_.size());
    return viewCount * (screensCount_ * (foldedScreensCount_ + 1) + 2) >= static_cast<int>(entries_->size());
}

// Sizes the content for the entries not yet folded away. With 150 entries, 9 views and 10 screens
// the span is 108 at first; after one fold the last screen is reached and 150 - 90 = 60 remain.
void ScrollableList::SetContentSize() {
    const auto content = Content();
    if (!content) return;
    const int viewCount = static_cast<int>(elements_.size());
    const int entryCount = static_cast<int>(entries_->size());
    int span = 0;
    if (staticList) span = entryCount;
    else if (IsLastScreen()) span = entryCount - screensCount_ * foldedScreensCount_ * viewCount;
    else span = viewCount * (screensCount_ + 2);
    const int sec = SecondarySize();
    const float length = singleElementSize_ * std::ceil(static_cast<float>(span) / static_cast<float>(sec));
    const ::Engine::Rect own = ListRect().GetRect();
    glm::vec2 size = content->SizeDelta();
    // At least as long as the list itself, which also covers an empty list.
    if (scrollMode == ScrollMode::Vertical) size.y = std::max(length, own.height);
    else size.x = std::max(length, own.width);
    content->SetSizeDelta(size);
}

}  // namespace Halvoran::UI::Lists
