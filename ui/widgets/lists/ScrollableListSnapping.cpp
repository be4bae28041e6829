// The list under the finger: drags, the snap to whole elements that follows them, and the
// scaling of the views by their distance from the central slot.

#include "ui/widgets/lists/ScrollableList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Time.h"
#include "ui/widgets/lists/ScrollableListMath.h"

namespace Halvoran::UI::Lists {

using ::Engine::UI::RectTransform;

namespace {

// Content edges that meet the list's edges within this count as meeting them.
constexpr float SnapEdgeTolerance = 1e-3f;

// Halves go to the even neighbour.
float RoundHalfToEven(float x) {
    // The result holds for negative values too, because floor goes down and the fraction stays
    // within 0 to 1. 2.5 has the even floor 2 and gives 2, 3.5 has the odd floor 3 and gives 4,
    // and -2.5 has the odd floor -3 and gives -2.
    const float lower = std::floor(x);
    const float fraction = x - lower;
    if (fraction > 0.5f) return lower + 1.0f;
    if (fraction < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

}  // namespace

// ---- Dragging and snapping ----

float ScrollableList::AxisVelocity() const {
    const auto scrollRect = GetScrollRect();
    if (!scrollRect) return 0.0f;
    return scrollMode == ScrollMode::Vertical ? scrollRect->Velocity().y : scrollRect->Velocity().x;
}

void ScrollableList::OnInitializePotentialDrag(::Engine::UI::PointerEventData&) {
    if (!blockSwiping) trackPointer_ = true;
}

void ScrollableList::OnBeginDrag(::Engine::UI::PointerEventData& eventData) {
    if (blockSwiping) return;
    trackPointer_ = false;
    const auto scrollRect = GetScrollRect();
    // Read before StopSnapping, which may switch the scroll rect back on. Only a rect that was off
    // at this point gets the begin event from here.
    const bool wasEnabled = scrollRect && scrollRect->Enabled();
    StopSnapping();
    draging_ = true;
    roundedSnap_ = swipeToSnap;
    pointerData_ = eventData;
    if (scrollRect && !wasEnabled) scrollRect->OnBeginDrag(eventData);
}

// A drag whose begin was ignored stays ignored to its end: its end would otherwise snap a list
// the user may not move.
void ScrollableList::OnDrag(::Engine::UI::PointerEventData& eventData) {
    if (draging_) pointerData_ = eventData;
}

void ScrollableList::OnEndDrag(::Engine::UI::PointerEventData& eventData) {
    if (!draging_) return;
    draging_ = false;
    const auto scrollRect = GetScrollRect();
    const float deceleration = scrollRect ? scrollRect->DecelerationRate() : 0.0f;
    // With a deceleration rate of 0.135, a release slower than 0.81 units per second snaps at
    // once, and a faster one is left to OnContentMoved. Without a scroll rect both sides are 0, so
    // the test fails and nothing snaps here.
    if (std::fabs(AxisVelocity()) < 6.0f * deceleration) {
        // Cleared before the call, since SnapContent reads the flag for both the rounding and the
        // speed.
        roundedSnap_ = false;
        SnapContent();
    }
    pointerData_ = eventData;
}

void ScrollableList::OnContentMoved() {
    // The event fires on the first movement only; EndSnapState clears the flag and so arms it for
    // the next swipe.
    if (!swiping_) {
        swiping_ = true;
        listSwiped_.Invoke();
    }
    if (elements_.size() < 2) return;
    const float speed = std::fabs(AxisVelocity());
    // A fast fling gives up rounding by direction, so the snap that follows goes to the nearest
    // element. With elements of 100 units the limit is 200 units per second, and the snap waits
    // until the speed has dropped below it.
    if (speed > 2.0f * singleElementSize_) roundedSnap_ = false;
    if (!draging_ && !snaping_ && speed < 2.0f * singleElementSize_) SnapContent();
}

// Takes a position counted in elements. At 2.3 with roundedSnap_ set, a negative velocity gives 2
// and a positive one gives 3; at rest, or with the flag cleared, the nearest whole number is 2.
float ScrollableList::RoundSnap(float x) const {
    const float velocity = AxisVelocity();
    if (roundedSnap_ && velocity < 0.0f) return std::floor(x);
    if (roundedSnap_ && velocity > 0.0f) return std::ceil(x);
    return RoundHalfToEven(x);
}

// The content's edges go through world space into the list's own space, so both are compared in
// the same units. A list from -100 to 100 with content from -150 to 90 is out of bounds, since 90
// falls short of 100. Content clearly shorter than the list fails at least one of the two tests
// wherever it stands, so it does not snap.
bool ScrollableList::IsOutOfBounds() const {
    if (loop) return false;
    const auto content = Content();
    if (!content) return false;
    const RectTransform& list = ListRect();
    const ::Engine::Rect own = list.GetRect();
    const ::Engine::Rect contentRect = content->GetRect();
    if (scrollMode == ScrollMode::Vertical) {
        const float contentTop = list.InverseTransformPoint(content->TransformPoint({0.0f, contentRect.YMax(), 0.0f})).y;
        const float contentBottom = list.InverseTransformPoint(content->TransformPoint({0.0f, contentRect.YMin(), 0.0f})).y;
        return contentTop < own.YMax() - SnapEdgeTolerance || own.YMin() < contentBottom - SnapEdgeTolerance;
    }
    const float contentRight = list.InverseTransformPoint(content->TransformPoint({contentRect.XMax(), 0.0f, 0.0f})).x;
    const float contentLeft = list.InverseTransformPoint(content->TransformPoint({contentRect.XMin(), 0.0f, 0.0f})).x;
    return contentRight < own.XMax() - SnapEdgeTolerance || own.XMin() < contentLeft - SnapEdgeTolerance;
}

void ScrollableList::SnapContent() {
    // A running snap keeps its target however often this is called. The size test also guards the
    // division below.
    if (!snappingEnabled || snapRoutine_.IsRunning() || IsOutOfBounds() || singleElementSize_ == 0.0f) return;
    glm::vec2 target = ContentAnchoredPosition();
    float& primary = scrollMode == ScrollMode::Vertical ? target.y : target.x;
    // With elements of 120 units, a position of 310 is 2.58 elements, which rounds to 3 and gives
    // 360. The other axis keeps its value.
    primary = RoundSnap(primary / singleElementSize_) * singleElementSize_;
    StartSnap(target, roundedSnap_ ? scrollingSpeed : snapingSpeed);
}

void ScrollableList::StartSnap(glm::vec2 target, float speed) {
    StopSnapping();
    snapRoutine_ = StartRoutine(SnapRoutine(target, speed));
    // A routine that ends inside StartRoutine clears snapRoutine_ before the assignment above
    // stores the handle, so the finished handle has to be dropped again here.
    if (snapRoutine_.IsDone()) snapRoutine_ = nullptr;
}

Routine ScrollableList::SnapRoutine(glm::vec2 target, float speed) {
    snaping_ = true;
    const auto scrollRect = GetScrollRect();
    if (scrollRect) {
        // Switched off and halted so that the scroll rect's own motion does not compete with the
        // positions written below.
        scrollRect->SetEnabled(false);
        scrollRect->StopMovement();
    }
    const float velocity = singleElementSize_ * speed;
    const glm::vec2 toTarget = target - ContentAnchoredPosition();
    // Normalizing a vector of zero length would give NaN, so a content already at its target gets
    // a zero direction and ends the snap at once.
    const glm::vec2 direction = glm::length(toTarget) <= 1e-5f ? glm::vec2(0.0f) : glm::normalize(toTarget);
    if (direction == glm::vec2(0.0f)) {
        EndSnapState();
        co_return;
    }
    while (true) {
        const float travel = velocity * ::Engine::Time::DeltaTime();
        const glm::vec2 position = ContentAnchoredPosition();
        // Lands exactly once the rest is shorter than this frame's step, as a full step would
        // overshoot. With 500 units per second and a frame of 0.02 seconds the step is 10, so a
        // rest of 8 lands.
        if (ListMath::DistanceSquared(position, target) < travel * travel) {
            SetContentAnchoredPosition(target);
            if (scrollRect && !blockSwiping) scrollRect->SetEnabled(true);
            // snaping_ stays set for one more frame, so a content movement reported meanwhile does
            // not start another snap.
            co_await NextFrame{};
            EndSnapState();
            co_return;
        }
        SetContentAnchoredPosition(position + direction * travel);
        co_await NextFrame{};
    }
}

void ScrollableList::EndSnapState() {
    snapRoutine_ = nullptr;
    const auto scrollRect = GetScrollRect();
    // While swiping is blocked the scroll rect stays off, even after the snap has ended.
    if (scrollRect && !scrollRect->Enabled() && !blockSwiping) scrollRect->SetEnabled(true);
    snaping_ = false;
    swiping_ = false;
}

void ScrollableList::StopSnapping() {
    // A routine stopped midway does not reach its own EndSnapState, hence the call below.
    if (snapRoutine_) StopRoutine(snapRoutine_);
    EndSnapState();
}

// ---- Scaling ----

void ScrollableList::ApplyScaling() {
    if (centralSlot == -1 || (selectedElementScaleFactor == 1.0f && unselectedElementScaleFactor == 1.0f)) return;
    if (elementsRectTransforms_.empty() || singleElementSize_ == 0.0f) return;
    // The longer side of the central slot sets the distance at which the scale reaches its
    // unselected value: slot 2 of 5 with elements of 100 units gives 300.
    const float reach = singleElementSize_ * static_cast<float>(std::max(centralSlot, slotsCount_ - centralSlot));
    const float centre = Primary(GetSlotLocalPosition(centralSlot));
    const RectTransform& list = ListRect();
    for (const auto& rect : elementsRectTransforms_) {
        if (!rect) continue;
        // Distance 0 gives the selected scale. Halfway out b is 0.5, and with a scaleCurve of 2 t
        // is 0.25, so factors of 0.8 unselected and 1.2 selected give 0.9.
        const float e = std::fabs(centre - Primary(list.InverseTransformPoint(rect->Position()))) / reach;
        const float b = 1.0f - std::min(e, 1.0f);
        const float t = std::clamp(std::pow(b, scaleCurve), 0.0f, 1.0f);
        const float s = unselectedElementScaleFactor + (selectedElementScaleFactor - unselectedElementScaleFactor) * t;
        const glm::vec3 scale(s);
        const glm::vec3 d = rect->LocalScale() - scale;
        if (glm::dot(d, d) >= ListMath::PositionTolerance) rect->SetLocalScale(scale);
    }
    // Larger views draw over smaller ones; equal scales keep their order.
    auto& sorted = elementsRectTransforms_;
    // Sorts the member vector itself, so afterwards its order is by scale and not by list
    // position. Empty references are not swapped, and views do not move past them.
    for (std::size_t pass = 0; pass + 1 < sorted.size(); ++pass)
        for (std::size_t i = 0; i + 1 < sorted.size() - pass; ++i)
            if (sorted[i] && sorted[i + 1] && sorted[i]->LocalScale().x > sorted[i + 1]->LocalScale().x)
                std::swap(sorted[i], sorted[i + 1]);
    // Only views whose sibling index differs are written, so an unchanged order costs no hierarchy
    // changes.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] && sorted[i]->GetSiblingIndex() != i) sorted[i]->SetSiblingIndex(i);
}

}  // namespace Halvoran::UI::Lists
