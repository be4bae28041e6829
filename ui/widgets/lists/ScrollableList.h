#pragma once

#include <cstdint>
#include <memory>
#include <ranges>
#include <vector>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "framework/routines/RoutineBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/widgets/lists/IScrollableElement.h"
#include "ui/widgets/lists/ListEntry.h"

namespace Halvoran::UI::Lists {

// A list view for long or endless lists: a fixed set of element views, made once per build and
// recycled while the list scrolls, shows any number of entries along one axis (or in rows of a
// grid). It drives the scroll view on its own object: it keeps the content short by folding its
// position back every few screens, snaps to whole elements after a drag, scales the views by
// their distance from a central slot and reports when scrolling either way becomes possible.
//
// Slots are the fixed places along the axis; slot firstSlotIndex is where entry 0 sits with the
// content at its start. All positions the list reasons about are virtual content positions
// (contentAnchoredPosition); the content rectangle's real one differs by the folding offset.
class ScrollableList : public RoutineBehaviour,
                       public ::Engine::UI::IInitializePotentialDragHandler,
                       public ::Engine::UI::IBeginDragHandler,
                       public ::Engine::UI::IDragHandler,
                       public ::Engine::UI::IEndDragHandler {
public:
    enum class ScrollMode : int { Horizontal = 0, Vertical = 1 };
    enum class ResizeMode : int { None = 0, Cut = 1, Extend = 2, CenteredCut = 3, CenteredExtend = 4 };

    // How many recycling passes one frame runs at most; more travel is recycled over the next
    // frames.
    static constexpr int MaxRecyclePasses = 25;

    ScrollableList() = default;

    // Scene settings.
    ::Engine::Ref<::Engine::GameObject> elementTemplate;
    float gap = 0.0f;
    float offset = 0.0f;
    bool loop = false;
    bool grid = false;
    bool staticList = false;
    bool swipeToSnap = false;
    float scrollingSpeed = 1.0f;  // element pitches per second
    float snapingSpeed = 1.0f;    // element pitches per second
    bool snappingEnabled = true;
    bool blockSwiping = false;
    ScrollMode scrollMode = ScrollMode::Vertical;
    ResizeMode resizeMode = ResizeMode::Cut;
    std::int32_t additionalVisibleElements = 0;
    // Set at run time; -1 switches scaling off.
    std::int32_t centralSlot = -1;
    float selectedElementScaleFactor = 1.0f;
    float unselectedElementScaleFactor = 1.0f;
    float scaleCurve = 1.0f;
    float initPos = 0.0f;
    float step = 0.0f;

    Event<>& Initialized() { return initialized_; }
    Event<>& ValueSet() { return valueSet_; }
    Event<>& ScrollForwardEnabled() { return scrollForwardEnabled_; }
    Event<>& ScrollForwardDisabled() { return scrollForwardDisabled_; }
    Event<>& ScrollBackEnabled() { return scrollBackEnabled_; }
    Event<>& ScrollBackDisabled() { return scrollBackDisabled_; }
    Event<>& ListSwiped() { return listSwiped_; }

    // Copies the objects into a new list and shows it.
    template <std::ranges::input_range Range>
        requires(!std::is_same_v<std::remove_cvref_t<Range>, std::shared_ptr<EntryList>>)
    void SetValue(const Range& list) {
        auto copy = std::make_shared<EntryList>();
        for (const auto& item : list) copy->push_back(ListEntry(item));
        SetValue(std::move(copy));
    }
    // Shows this very list (shared with the caller); none is ignored.
    void SetValue(std::shared_ptr<EntryList> list);
    virtual void Clear();

    // Brings entry `index` to slot `slotIndex`; an animated move runs at `speed` pitches per
    // second (negative: scrollingSpeed).
    void ScrollTo(int index, int slotIndex, bool animate = false, float speed = -1.0f);
    // To slot 0; with the flag, the entry ends up in the middle of the slots.
    void ScrollTo(int index, bool setTargetIndexInTheMiddleOfTheList, bool animate = false, float speed = -1.0f);
    void ScrollBack();
    void ScrollForward();
    void RefreshElements();
    void Rebuild();
    void Rebuild(const ::Engine::Rect& elementSize);
    // New pitches for the existing views; the new geometry must need as many views as exist.
    void Rescale(const ::Engine::Rect& elementSize);

    ListEntry GetEntryAtSlot(int slotIndex) const;
    // Needs views.
    IScrollableElement& GetElementAtSlot(int slotIndex) const;
    int GetEntryIndexForElement(int elementIndex) const;
    ListEntry GetEntryForElement(int elementIndex) const;
    int GetSlotIndexAtGlobalSpacePosition(float globalPosition) const;
    glm::vec3 GetSlotPosition(int slotIndex) const;
    glm::vec3 GetSlotLocalPosition(int slotIndex) const;
    glm::vec3 GetLocalPositionForElementAtIndex(int index) const;
    // The entry at an index as the list reads it: wrapped for a loop, none outside the entries.
    ListEntry GetEntry(int index) const;

    int SlotsCount() const { return slotsCount_; }
    int FirstSlotIndex() const { return firstSlotIndex_; }
    int LastSlotIndex() const { return lastSlotIndex_; }
    int CurrentFirst() const { return currentFirst_; }
    int CurrentLast() const { return currentLast_; }
    int FoldedScreensCount() const { return foldedScreensCount_; }
    int ScreensCount() const { return screensCount_; }
    bool IsInitiated() const { return initiated_; }
    bool IsSnapping() const { return snaping_; }
    float SingleElementSize() const { return singleElementSize_; }
    int SecondarySize() const { return grid ? secondarySize_ : 1; }
    const std::vector<::Engine::Ref<IScrollableElement>>& Elements() const { return elements_; }
    const std::shared_ptr<EntryList>& Entries() const { return entries_; }
    ::Engine::Ref<::Engine::UI::RectTransform> Content() const;
    ::Engine::Ref<::Engine::UI::ScrollRect> GetScrollRect() const;
    glm::vec2 ContentAnchoredPosition() const;
    void SetContentAnchoredPosition(const glm::vec2& position);

    void OnInitializePotentialDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnBeginDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(::Engine::UI::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    ::Engine::UI::RectTransform& ListRect() const;
    float Primary(const glm::vec3& v) const { return scrollMode == ScrollMode::Vertical ? v.y : v.x; }
    glm::vec3 ScrollDirection() const;  // a
    glm::vec3 OffsetDirection() const;  // u
    glm::vec3 StartPoint() const;       // S

    void Init();
    bool ComputePitches(const ::Engine::Rect& elementSize, bool useStep);
    void ResizeRectTransform();
    void FitAxis(bool vertical, float pitch);
    void SetScrollRectContent();
    // Geometry shared by building and rescaling; false (with an error) when it gives no slots.
    bool LayOutSlots();
    void GenerateElements();
    void PlaceElements(int firstK);
    void DestroyElements();
    void SetTopPosition(const glm::vec3& world);
    void SetBottomPosition(const glm::vec3& world);
    glm::vec3 TopPosition() const;
    glm::vec3 BottomPosition() const;
    glm::vec3 LeadingEdge() const;

    int NearestElement(float globalPrimary) const;
    int GetEntryIndexAtSlot(int slotIndex) const;
    glm::vec2 GetContentAnchoredPositionForEntry(int index, int slotIndex) const;
    void ScrollToImmediate(int index, int slotIndex);
    bool CanScrollBack() const;
    bool CanScrollForward() const;
    void CheckIsScrollingEnabled(bool callEventsWithoutChangeOfStates);

    void Recycle();
    void FirstToLast();
    void LastToFirst();
    void MoveViewPrimary(IScrollableElement& view, float primary);
    bool IsLastScreen() const;
    void SetContentSize();

    void SnapContent();
    float RoundSnap(float x) const;
    float AxisVelocity() const;
    bool IsOutOfBounds() const;
    void StartSnap(glm::vec2 target, float speed);
    Routine SnapRoutine(glm::vec2 target, float speed);
    void StopSnapping();
    void EndSnapState();
    void OnContentMoved();
    void ApplyScaling();

    std::shared_ptr<EntryList> entries_ = std::make_shared<EntryList>();
    std::vector<::Engine::Ref<IScrollableElement>> elements_;
    glm::vec3 topElementOffset_{0.0f};
    glm::vec3 bottomElementOffset_{0.0f};
    int currentFirst_ = 0;
    int currentLast_ = 0;
    int firstSlotIndex_ = 0;
    int lastSlotIndex_ = 0;
    int slotsCount_ = 0;
    bool isScrollForwadEnabled_ = false;
    bool isScrollBackEnabled_ = false;
    bool initiated_ = false;
    float singleElementSize_ = 0.0f;
    float singleElementSecondarySize_ = 0.0f;
    Routine snapRoutine_;
    std::vector<::Engine::Ref<::Engine::UI::RectTransform>> elementsRectTransforms_;
    bool draging_ = false;
    bool trackPointer_ = false;
    bool roundedSnap_ = false;
    int secondarySize_ = 1;
    int foldedScreensCount_ = 0;
    ::Engine::UI::PointerEventData pointerData_;
    bool swiping_ = false;
    int screensCount_ = 10;
    bool snaping_ = false;
    ScopedSubscription valueChangedSubscription_;

    Event<> initialized_;
    Event<> valueSet_;
    Event<> scrollForwardEnabled_;
    Event<> scrollForwardDisabled_;
    Event<> scrollBackEnabled_;
    Event<> scrollBackDisabled_;
    Event<> listSwiped_;
};

}  // namespace Halvoran::UI::Lists
