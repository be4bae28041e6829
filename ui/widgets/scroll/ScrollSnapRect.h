#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "framework/routines/Routine.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ScrollRect.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/widgets/scroll/ScrollRectWithThreshold.h"

namespace Halvoran::UI::Scroll {

// A threshold scroll view over a row (or column) of full-size pages, the content's children: it
// settles on pages, turns a page on a short fast swipe, keeps only the pages in view active and
// can mirror its position onto a second, indicator scroll view.
class ScrollSnapRect : public ScrollRectWithThreshold {
public:
    explicit ScrollSnapRect(Widgets::WidgetEnvironment environment) : environment_(std::move(environment)) {}

    // Scene settings.
    ::Engine::Ref<::Engine::UI::ScrollRect> buttonsHightligth;
    std::int32_t startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;
    std::int32_t fastSwipeThresholdDistance = 100;
    float decelerationSnapRate = 10.0f;
    bool shrinkContentToClampScrolling = false;

    // Lays out and shows the starting page one frame later, once per component.
    void ExternalInitialize();
    void Initialize();
    // Both clamp to the pages; with no pages they do nothing.
    void SetPage(int aPageIndex);
    void LerpToPage(int aPageIndex);
    void NextScreen() { LerpToPage(currentPage_ + 1); }
    void PreviousScreen() { LerpToPage(currentPage_ - 1); }

    int PageCount() const { return pageCount_; }
    int CurrentPage() const { return currentPage_; }
    bool IsLerping() const { return lerp_; }
    const std::vector<glm::vec2>& PagePositions() const { return pagePositions_; }
    int FastSwipeThresholdMaxLimit() const { return fastSwipeThresholdMaxLimit_; }
    Event<int>& PageChanged() { return pageChanged_; }

    void OnDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(::Engine::UI::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    void SetPagePositions();
    int ClampPage(int page) const;
    int NearestPage() const;
    void SetVisiblePages(bool moving);
    Routine DelayedEnable();

    std::int32_t fastSwipeThresholdMaxLimit_ = 0;
    ::Engine::Ref<::Engine::UI::RectTransform> scrollRectRect_;
    std::int32_t pageCount_ = 0;
    bool lerp_ = false;
    bool initialized_ = false;
    bool externallyInitialized_ = false;
    glm::vec2 lerpTo_{0.0f};
    std::vector<glm::vec2> pagePositions_;
    bool dragging_ = false;
    float timeStamp_ = 0.0f;
    glm::vec2 startPosition_{0.0f};
    Event<int> pageChanged_;
    std::int32_t currentPage_ = 0;
    Routine delayedEnable_;
    Widgets::WidgetEnvironment environment_;
};

}  // namespace Halvoran::UI::Scroll
