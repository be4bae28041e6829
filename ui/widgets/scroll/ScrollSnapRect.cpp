/*
 * Lays out the content's children as pages and keeps the content resting on one of them.
 * Initialize counts and places the pages, and fills pagePositions_ with the content position that
 * shows each one; SetPage jumps to such a position, while LerpToPage only sets a target that
 * Update approaches frame by frame. A drag cancels the slide, and OnEndDrag picks the next page
 * from the swipe or from the nearest position. Until the layout has run, page requests do nothing.
 */
#include "ui/widgets/scroll/ScrollSnapRect.h"

#include <algorithm>
#include <cmath>

#include "framework/framehost/IFrameHostService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Halvoran::UI::Scroll {

namespace {

// Squared lengths are enough for comparing distances and spare the square root.
float DistanceSquared(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void ScrollSnapRect::ExternalInitialize() {
    if (externallyInitialized_) return;
    externallyInitialized_ = true;
    if (auto host = environment_.frameHost()) delayedEnable_ = host->StartRoutine(DelayedEnable());
}

Routine ScrollSnapRect::DelayedEnable() {
    // The component may be destroyed while the routine waits for the next frame, so it is reached
    // through a Ref that is tested after the wait.
    const auto self = ::Engine::Ref<ScrollSnapRect>::From(this);
    co_await NextFrame{};
    if (self) self->Initialize();
}

void ScrollSnapRect::Initialize() {
    scrollRectRect_ = ::Engine::Ref<::Engine::UI::RectTransform>::From(dynamic_cast<::Engine::UI::RectTransform*>(&GetTransform()));
    pageCount_ = Content() ? static_cast<int>(Content()->ChildCount()) : 0;
    lerp_ = false;
    // Must come before SetPage, which returns early while pagePositions_ is empty.
    SetPagePositions();
    initialized_ = true;
    SetPage(startingPage);
    if (buttonsHightligth) buttonsHightligth->SetHorizontalNormalizedPosition(0.5f);
}

void ScrollSnapRect::SetPagePositions() {
    if (!scrollRectRect_ || !Content()) return;
    const ::Engine::Rect own = scrollRectRect_->GetRect();
    // Sizes are cut to whole units, so all offsets below are integer arithmetic.
    const int w = static_cast<int>(own.width);
    const int h = static_cast<int>(own.height);
    const bool horizontal = Horizontal();
    const int offsetX = horizontal ? w / 2 : 0;
    const int offsetY = horizontal ? 0 : h / 2;
    const int containerWidth = horizontal ? pageCount_ * w : 0;
    const int containerHeight = horizontal ? 0 : pageCount_ * h;
    // One page length along the scroll axis; OnEndDrag treats a drag this long or longer as no
    // swipe.
    fastSwipeThresholdMaxLimit_ = horizontal ? w : h;
    // Takes one page off the content size: three pages of width 300 give 600 instead of 900.
    const int shrink = shrinkContentToClampScrolling ? 1 : 0;
    auto& content = *Content();
    content.SetSizeDelta(horizontal ? glm::vec2(static_cast<float>((pageCount_ - shrink) * w), 0.0f)
                                    : glm::vec2(0.0f, static_cast<float>((pageCount_ - shrink) * h)));
    content.SetAnchoredPosition({static_cast<float>(containerWidth) * 0.5f, static_cast<float>(containerHeight) * 0.5f});
    pagePositions_.clear();
    for (int i = 0; i < pageCount_ && i < static_cast<int>(content.ChildCount()); ++i) {
        auto* page = dynamic_cast<::Engine::UI::RectTransform*>(&content.GetChild(static_cast<std::size_t>(i)));
        // Three pages of width 300 get x -300, 0 and 300. In a column of height 200 they get y
        // 200, 0 and -200, so page 0 is on top.
        const glm::vec2 position = horizontal ? glm::vec2(static_cast<float>(offsetX - containerWidth / 2 + i * w), 0.0f)
                                              : glm::vec2(0.0f, static_cast<float>(containerHeight / 2 - offsetY - i * h));
        if (page) {
            page->SetAnchoredPosition(position);
            page->SetSizeDelta({static_cast<float>(w), static_cast<float>(h)});
        }
        // Negated, because the content has to move the opposite way to bring a page into view. A
        // child without a RectTransform still gets an entry, which keeps indexes equal to child
        // indexes.
        pagePositions_.push_back(-position);
    }
}

// Needs at least one page, as std::clamp is undefined when the upper bound is below the lower;
// callers test pageCount_ first.
int ScrollSnapRect::ClampPage(int page) const { return std::clamp(page, 0, pageCount_ - 1); }

void ScrollSnapRect::SetPage(int aPageIndex) {
    // Nothing to show before the pages are laid out.
    if (pageCount_ <= 0 || pagePositions_.empty() || !Content()) return;
    const int page = std::min(ClampPage(aPageIndex), static_cast<int>(pagePositions_.size()) - 1);
    Content()->SetAnchoredPosition(pagePositions_[static_cast<std::size_t>(page)]);
    // Set before the event, so listeners that read CurrentPage see the new page.
    currentPage_ = page;
    pageChanged_.Invoke(page);
    NotifyBeginScroll();
    SetVisiblePages(false);
}

void ScrollSnapRect::LerpToPage(int aPageIndex) {
    if (pageCount_ <= 0 || pagePositions_.empty()) return;
    const int page = std::min(ClampPage(aPageIndex), static_cast<int>(pagePositions_.size()) - 1);
    lerpTo_ = pagePositions_[static_cast<std::size_t>(page)];
    lerp_ = true;
    currentPage_ = page;
    // Raised when the slide starts, not when it arrives. It also fires when the clamped page is
    // the current one, as with NextScreen on the last page.
    pageChanged_.Invoke(page);
    NotifyBeginScroll();
}

int ScrollSnapRect::NearestPage() const {
    if (pagePositions_.empty() || !Content()) return currentPage_;
    const glm::vec2 position = Content()->AnchoredPosition();
    int nearest = 0;
    float best = DistanceSquared(pagePositions_.front(), position);
    for (std::size_t i = 1; i < pagePositions_.size(); ++i) {
        const float distance = DistanceSquared(pagePositions_[i], position);
        // A tie keeps the lower index. With positions 300, 0 and -300 and the content at 120, page
        // 1 wins with 14400 against 32400.
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ScrollSnapRect::SetVisiblePages(bool moving) {
    if (!Content()) return;
    auto& content = *Content();
    const int children = static_cast<int>(content.ChildCount());
    int first = -1, second = -1;
    if (!moving) {
        first = currentPage_;
    } else {
        const float x = content.AnchoredPosition().x;
        for (std::size_t k = 0; k < pagePositions_.size(); ++k) {
            // In a row the stored x values fall as the index grows, so the first one below the
            // content's x and the page before it are the two in view. With 300, 0 and -300 and x
            // at 120, these are pages 1 and 0.
            if (pagePositions_[k].x < x) {
                first = static_cast<int>(k);
                second = first > 0 ? first - 1 : -1;
                break;
            }
        }
        // The content is at or beyond the last position, so only the last page shows.
        if (first < 0) first = static_cast<int>(pagePositions_.size()) - 1;
    }
    for (int i = 0; i < children; ++i) {
        auto& child = content.GetChild(static_cast<std::size_t>(i)).GetGameObject();
        const bool visible = i == first || i == second;
        if (child.ActiveSelf() != visible) child.SetActive(visible);
    }
}

void ScrollSnapRect::Update() {
    if (buttonsHightligth) buttonsHightligth->SetHorizontalNormalizedPosition(1.0f - HorizontalNormalizedPosition());
    if (!lerp_ || !Content()) return;
    auto& content = *Content();
    // The clamp stops a long frame from overshooting: rate 10 gives 0.16 at 0.016 s, but 5 at 0.5
    // s, which becomes 1.
    const float t = std::clamp(decelerationSnapRate * ::Engine::Time::DeltaTime(), 0.0f, 1.0f);
    const glm::vec2 position = content.AnchoredPosition();
    content.SetAnchoredPosition(position + (lerpTo_ - position) * t);
    SetVisiblePages(true);
    // Each step covers only a share of the rest, so the slide is ended by force within half a unit
    // (0.25 squared).
    if (DistanceSquared(content.AnchoredPosition(), lerpTo_) < 0.25f) {
        content.SetAnchoredPosition(lerpTo_);
        lerp_ = false;
        StopMovement();
        SetVisiblePages(false);
    }
}

void ScrollSnapRect::OnDrag(::Engine::UI::PointerEventData& eventData) {
    ScrollRectWithThreshold::OnDrag(eventData);
    // The finger takes over from a running slide.
    lerp_ = false;
    if (!Enabled() || !Content()) return;
    // This dragging_ is separate from the base class's and is set by the first drag event, even
    // one still under the threshold.
    if (!dragging_) {
        dragging_ = true;
        timeStamp_ = ::Engine::Time::UnscaledTime();
        startPosition_ = Content()->AnchoredPosition();
    } else {
        SetVisiblePages(true);
    }
}

void ScrollSnapRect::OnEndDrag(::Engine::UI::PointerEventData& eventData) {
    ScrollRectWithThreshold::OnEndDrag(eventData);
    // A slide started after the last drag event, for example by NextScreen, is left to finish.
    if (dragging_ && !lerp_ && Enabled() && Content()) {
        const glm::vec2 position = Content()->AnchoredPosition();
        // Positive means towards the next page on both axes, since stored x values fall with the
        // index and stored y values rise.
        const float distance = Horizontal() ? startPosition_.x - position.x : position.y - startPosition_.y;
        const float elapsed = ::Engine::Time::UnscaledTime() - timeStamp_;
        const float size = std::fabs(distance);
        // With the defaults and pages of 300, a drag of 120 in 0.2 s turns the page; the same drag
        // in 0.5 s returns to the nearest page.
        if (elapsed < fastSwipeThresholdTime && size > static_cast<float>(fastSwipeThresholdDistance) &&
            size < static_cast<float>(fastSwipeThresholdMaxLimit_))
            LerpToPage(distance > 0.0f ? currentPage_ + 1 : currentPage_ - 1);
        else
            LerpToPage(NearestPage());
    }
    dragging_ = false;
}

}  // namespace Halvoran::UI::Scroll
