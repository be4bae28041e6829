#include "ui/widgets/lists/ScrollableList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "platform/engine/Input.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Time.h"

namespace Halvoran::UI::Lists {

namespace {

using ::Engine::Ref;
using ::Engine::UI::RectTransform;
using ::Engine::UI::ScrollRect;

constexpr float PositionTolerance = 1e-10f;
// Content edges that meet the list's edges within this count as meeting them.
constexpr float EdgeTolerance = 1e-3f;

float DistanceSquared(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d);
}

int FloorDiv(int value, int divisor) {
    int quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
    return quotient;
}

// Halves go to the even neighbour.
float RoundHalfToEven(float x) {
    const float lower = std::floor(x);
    const float fraction = x - lower;
    if (fraction > 0.5f) return lower + 1.0f;
    if (fraction < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

}  // namespace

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

glm::vec3 ScrollableList::StartPoint() const {
    if (step == 0.0f) return singleElementSize_ * ScrollDirection() * 0.5f + offset * OffsetDirection();
    return initPos * OffsetDirection();
}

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

void ScrollableList::SetContentAnchoredPosition(const glm::vec2& position) {
    const auto content = Content();
    if (!content) return;
    if (staticList) {
        if (DistanceSquared(content->AnchoredPosition(), position) >= PositionTolerance)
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
    if (DistanceSquared(content->AnchoredPosition(), real) >= PositionTolerance) content->SetAnchoredPosition(real);
    if (folded == foldedScreensCount_) return;

    // The content jumped back by whole periods: the views jump forward inside it by as much, so
    // nothing moves on screen.
    const glm::vec2 direction = scrollMode == ScrollMode::Vertical ? glm::vec2(0.0f, -1.0f) : glm::vec2(1.0f, 0.0f);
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
    if (!list) return;
    entries_ = std::move(list);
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

// ---- Building ----

void ScrollableList::Rebuild() {
    if (!elementTemplate) {
        Log::ErrorFormat(0, this, "ScrollableList '{0}' has no element template; no element views are built.", Name());
        return;
    }
    auto* rect = dynamic_cast<RectTransform*>(&elementTemplate->GetTransform());
    Rebuild(rect ? rect->GetRect() : ::Engine::Rect{});
}

bool ScrollableList::ComputePitches(const ::Engine::Rect& elementSize, bool useStep) {
    const bool vertical = scrollMode == ScrollMode::Vertical;
    singleElementSize_ = (vertical ? elementSize.height : elementSize.width) + gap;
    singleElementSecondarySize_ = (vertical ? elementSize.width : elementSize.height) + gap;
    if (useStep && step != 0.0f) singleElementSize_ = step;
    return true;
}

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
    foldedScreensCount_ = 0;
}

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
    if (!std::isfinite(slots) || std::ceil(slots) < 1.0f || (grid && (!std::isfinite(cells) || std::ceil(cells) < 1.0f))) {
        Log::ErrorFormat(0, this,
                         "ScrollableList '{0}': element pitch {1} x {2} over a viewport of {3} x {4} gives no slots; "
                         "no element views are built.",
                         Name(), singleElementSize_, singleElementSecondarySize_, along, across);
        slotsCount_ = firstSlotIndex_ = lastSlotIndex_ = 0;
        return false;
    }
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
    int firstK = -(extra + 1) * sec;
    int lastK = (extra + visible + 1) * sec - 1;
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
        const int row = grid ? FloorDiv(k, sec) : k;
        rect->SetAnchoredPosition3D(start + static_cast<float>(row) * pitch);
    }
    if (!grid) return;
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

// ---- Slots and lookups ----

glm::vec3 ScrollableList::GetSlotPosition(int slotIndex) const {
    const glm::vec3 top = TopPosition();
    const glm::vec3 bottom = BottomPosition();
    const float t = std::clamp(static_cast<float>(slotIndex + 1) / static_cast<float>(slotsCount_ + 1), 0.0f, 1.0f);
    return top + (bottom - top) * t;
}

glm::vec3 ScrollableList::GetSlotLocalPosition(int slotIndex) const {
    return ListRect().InverseTransformPoint(GetSlotPosition(slotIndex));
}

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
    const int row = grid ? FloorDiv(index, SecondarySize()) : index;
    const glm::vec2 current = ContentAnchoredPosition();
    if (scrollMode == ScrollMode::Vertical)
        return {current.x, singleElementSize_ * static_cast<float>(firstSlotIndex_ + row - slotIndex)};
    return {singleElementSize_ * static_cast<float>(slotIndex - firstSlotIndex_ - row), current.y};
}

glm::vec3 ScrollableList::GetLocalPositionForElementAtIndex(int index) const {
    const glm::vec3 slot = GetSlotLocalPosition(firstSlotIndex_);
    const glm::vec2 shift = GetContentAnchoredPositionForEntry(index, 0) - ContentAnchoredPosition();
    return {slot.x - shift.x, slot.y - shift.y, slot.z};
}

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
    if (setTargetIndexInTheMiddleOfTheList) index -= slotsCount_ / 2;
    ScrollTo(index, 0, animate, speed);
}

void ScrollableList::ScrollToImmediate(int index, int slotIndex) {
    SetContentAnchoredPosition(GetContentAnchoredPositionForEntry(index, slotIndex));
    if (staticList) return;
    const int sec = SecondarySize();
    const int slotOffset = grid ? slotIndex * sec : slotIndex;
    const int viewCount = static_cast<int>(elements_.size());
    currentFirst_ = index - slotOffset - sec;
    currentLast_ = index + viewCount - slotOffset - sec - 1;
    if (!elements_.empty()) {
        const float delta = Primary(TopPosition()) - Primary(elements_.front()->GetTransform().Position());
        const glm::vec3 along = scrollMode == ScrollMode::Vertical ? glm::vec3(0.0f, delta, 0.0f) : glm::vec3(delta, 0.0f, 0.0f);
        for (int i = 0; i < viewCount; ++i) {
            auto& transform = elements_[static_cast<std::size_t>(i)]->GetTransform();
            transform.SetPosition(transform.Position() + along);
            elements_[static_cast<std::size_t>(i)]->DisplayValue(GetEntry(currentFirst_ + i));
        }
    }
    if (const auto scrollRect = GetScrollRect()) scrollRect->StopMovement();
    StopSnapping();
    CheckIsScrollingEnabled(false);
}

bool ScrollableList::CanScrollBack() const {
    if (loop) return true;
    const int index = GetEntryIndexAtSlot(firstSlotIndex_);
    return grid ? FloorDiv(index, SecondarySize()) > 0 : index > 0;
}

bool ScrollableList::CanScrollForward() const {
    if (loop) return true;
    const int index = GetEntryIndexAtSlot(lastSlotIndex_);
    const int last = static_cast<int>(entries_->size()) - 1;
    if (grid) {
        const int sec = SecondarySize();
        return FloorDiv(index, sec) < FloorDiv(last, sec);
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

bool ScrollableList::IsLastScreen() const {
    const int viewCount = static_cast<int>(elements_.size());
    return viewCount * (screensCount_ * (foldedScreensCount_ + 1) + 2) >= static_cast<int>(entries_->size());
}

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
    if (scrollMode == ScrollMode::Vertical) size.y = std::max(length, own.height);
    else size.x = std::max(length, own.width);
    content->SetSizeDelta(size);
}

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
    const bool wasEnabled = scrollRect && scrollRect->Enabled();
    StopSnapping();
    draging_ = true;
    roundedSnap_ = swipeToSnap;
    pointerData_ = eventData;
    if (scrollRect && !wasEnabled) scrollRect->OnBeginDrag(eventData);
}

void ScrollableList::OnDrag(::Engine::UI::PointerEventData& eventData) { pointerData_ = eventData; }

void ScrollableList::OnEndDrag(::Engine::UI::PointerEventData& eventData) {
    draging_ = false;
    const auto scrollRect = GetScrollRect();
    const float deceleration = scrollRect ? scrollRect->DecelerationRate() : 0.0f;
    if (std::fabs(AxisVelocity()) < 6.0f * deceleration) {
        roundedSnap_ = false;
        SnapContent();
    }
    pointerData_ = eventData;
}

void ScrollableList::OnContentMoved() {
    if (!swiping_) {
        swiping_ = true;
        listSwiped_.Invoke();
    }
    if (elements_.size() < 2) return;
    const float speed = std::fabs(AxisVelocity());
    if (speed > 2.0f * singleElementSize_) roundedSnap_ = false;
    if (!draging_ && !snaping_ && speed < 2.0f * singleElementSize_) SnapContent();
}

float ScrollableList::RoundSnap(float x) const {
    const float velocity = AxisVelocity();
    if (roundedSnap_ && velocity < 0.0f) return std::floor(x);
    if (roundedSnap_ && velocity > 0.0f) return std::ceil(x);
    return RoundHalfToEven(x);
}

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
        return contentTop < own.YMax() - EdgeTolerance || own.YMin() < contentBottom - EdgeTolerance;
    }
    const float contentRight = list.InverseTransformPoint(content->TransformPoint({contentRect.XMax(), 0.0f, 0.0f})).x;
    const float contentLeft = list.InverseTransformPoint(content->TransformPoint({contentRect.XMin(), 0.0f, 0.0f})).x;
    return contentRight < own.XMax() - EdgeTolerance || own.XMin() < contentLeft - EdgeTolerance;
}

void ScrollableList::SnapContent() {
    if (!snappingEnabled || snapRoutine_.IsRunning() || IsOutOfBounds() || singleElementSize_ == 0.0f) return;
    glm::vec2 target = ContentAnchoredPosition();
    float& primary = scrollMode == ScrollMode::Vertical ? target.y : target.x;
    primary = RoundSnap(primary / singleElementSize_) * singleElementSize_;
    StartSnap(target, roundedSnap_ ? scrollingSpeed : snapingSpeed);
}

void ScrollableList::StartSnap(glm::vec2 target, float speed) {
    StopSnapping();
    snapRoutine_ = StartRoutine(SnapRoutine(target, speed));
    if (snapRoutine_.IsDone()) snapRoutine_ = nullptr;
}

Routine ScrollableList::SnapRoutine(glm::vec2 target, float speed) {
    snaping_ = true;
    const auto scrollRect = GetScrollRect();
    if (scrollRect) {
        scrollRect->SetEnabled(false);
        scrollRect->StopMovement();
    }
    const float velocity = singleElementSize_ * speed;
    const glm::vec2 toTarget = target - ContentAnchoredPosition();
    const glm::vec2 direction = glm::length(toTarget) <= 1e-5f ? glm::vec2(0.0f) : glm::normalize(toTarget);
    if (direction == glm::vec2(0.0f)) {
        EndSnapState();
        co_return;
    }
    while (true) {
        const float travel = velocity * ::Engine::Time::DeltaTime();
        const glm::vec2 position = ContentAnchoredPosition();
        if (DistanceSquared(position, target) < travel * travel) {
            SetContentAnchoredPosition(target);
            if (scrollRect && !blockSwiping) scrollRect->SetEnabled(true);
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
    if (scrollRect && !scrollRect->Enabled() && !blockSwiping) scrollRect->SetEnabled(true);
    snaping_ = false;
    swiping_ = false;
}

void ScrollableList::StopSnapping() {
    if (snapRoutine_) StopRoutine(snapRoutine_);
    EndSnapState();
}

// ---- Scaling ----

void ScrollableList::ApplyScaling() {
    if (centralSlot == -1 || (selectedElementScaleFactor == 1.0f && unselectedElementScaleFactor == 1.0f)) return;
    if (elementsRectTransforms_.empty() || singleElementSize_ == 0.0f) return;
    const float reach = singleElementSize_ * static_cast<float>(std::max(centralSlot, slotsCount_ - centralSlot));
    const float centre = Primary(GetSlotLocalPosition(centralSlot));
    const RectTransform& list = ListRect();
    for (const auto& rect : elementsRectTransforms_) {
        if (!rect) continue;
        const float e = std::fabs(centre - Primary(list.InverseTransformPoint(rect->Position()))) / reach;
        const float b = 1.0f - std::min(e, 1.0f);
        const float t = std::clamp(std::pow(b, scaleCurve), 0.0f, 1.0f);
        const float s = unselectedElementScaleFactor + (selectedElementScaleFactor - unselectedElementScaleFactor) * t;
        const glm::vec3 scale(s);
        const glm::vec3 d = rect->LocalScale() - scale;
        if (glm::dot(d, d) >= PositionTolerance) rect->SetLocalScale(scale);
    }
    // Larger views draw over smaller ones; equal scales keep their order.
    auto& sorted = elementsRectTransforms_;
    for (std::size_t pass = 0; pass + 1 < sorted.size(); ++pass)
        for (std::size_t i = 0; i + 1 < sorted.size() - pass; ++i)
            if (sorted[i] && sorted[i + 1] && sorted[i]->LocalScale().x > sorted[i + 1]->LocalScale().x)
                std::swap(sorted[i], sorted[i + 1]);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] && sorted[i]->GetSiblingIndex() != i) sorted[i]->SetSiblingIndex(i);
}

// ---- Frame callbacks ----

void ScrollableList::Update() {
    if (initiated_ && !staticList) Recycle();
    CheckIsScrollingEnabled(false);
    ApplyScaling();
    if (trackPointer_ && ::Engine::Input::GetMouseButtonUp(0)) {
        trackPointer_ = false;
        SnapContent();
    }
}

void ScrollableList::LateUpdate() {
    if (initiated_ && !staticList) SetContentAnchoredPosition(ContentAnchoredPosition());
}

void ScrollableList::OnEnable() { CheckIsScrollingEnabled(true); }

void ScrollableList::OnDisable() {
    StopSnapping();
    RoutineBehaviour::OnDisable();
}

void ScrollableList::OnDestroy() {
    StopSnapping();
    entries_ = std::make_shared<EntryList>();
    elements_.clear();
    elementsRectTransforms_.clear();
    elementTemplate = nullptr;
    valueChangedSubscription_.Reset();
    RoutineBehaviour::OnDestroy();
}

}  // namespace Halvoran::UI::Lists
