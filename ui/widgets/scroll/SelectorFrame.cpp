/*
 * Watches which list entry lies under the frame and reports changes. While enabled, a routine
 * calls CheckSelectedElement every frame; it finds the slot under selectorTransform, compares its
 * entry with the last one and raises the events on a difference. Clearing selectedEntry_ is how
 * other methods force a fresh report.
 */
#include "ui/widgets/scroll/SelectorFrame.h"

#include <algorithm>

#include "ui/widgets/scroll/IBeginScrollHandler.h"

namespace Halvoran::UI::Scroll {

void SelectorFrame::Attach() {
    // The flag stays unset while there is no list, so later calls from Start, OnEnable or
    // CheckSelectedElement try again.
    if (attached_ || !scrollableList) return;
    attached_ = true;
    FindSlot();
    valueSetSubscription_ = scrollableList->ValueSet().Subscribe([this] {
        FindSlot();
        // The next check then reports the entry even if the new values put the same one under the
        // frame.
        selectedEntry_ = nullptr;
    });
}

void SelectorFrame::Start() { Attach(); }

void SelectorFrame::FindSlot() {
    if (!scrollableList || !selectorTransform) return;
    centerIndex_ = scrollableList->GetSlotIndexAtGlobalSpacePosition(selectorTransform->Position().x);
    scrollableList->centralSlot = centerIndex_;
}

void SelectorFrame::OnEnable() {
    Attach();
    checkRoutine_ = StartRoutine(CheckSelectedElementRoutine());
}

void SelectorFrame::OnDisable() {
    if (checkRoutine_) StopRoutine(checkRoutine_);
    checkRoutine_ = nullptr;
    RoutineBehaviour::OnDisable();
}

Routine SelectorFrame::CheckSelectedElementRoutine() {
    selectedEntry_ = nullptr;
    while (true) {
        CheckSelectedElement();
        co_await NextFrame{};
    }
}

void SelectorFrame::CheckSelectedElement() {
    if (!scrollableList) return;
    Attach();
    const Lists::ListEntry previous = selectedEntry_;
    FindSlot();
    selectedEntry_ = scrollableList->GetEntryAtSlot(centerIndex_);
    const auto& entries = *scrollableList->Entries();
    const auto found = selectedEntry_ ? std::find(entries.begin(), entries.end(), selectedEntry_) : entries.end();
    // Refreshed before the early return below: an entry pushed from index 2 to 3 by an insertion
    // updates the index without an event.
    selectedEntryIndex_ = found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
    if (selectedEntry_ == previous) return;

    const auto oldPanel = selectedPanel_;
    // Replaced before any event, so listeners already see the new panel. The entry change is
    // announced first, then the old panel is unselected, then the new one selected.
    selectedPanel_ = nullptr;
    if (selectedEntry_ && !scrollableList->Elements().empty())
        selectedPanel_ = ::Engine::Ref<Lists::IScrollableElement>::From(&scrollableList->GetElementAtSlot(centerIndex_));
    if (selectedEntry_) selectedEntryChanged_.Invoke(selectedEntry_);
    if (oldPanel) {
        if (auto* selectable = dynamic_cast<ISelectableElement*>(oldPanel.Get())) selectable->OnUnselect();
        panelUnselected_.Invoke(*oldPanel);
    }
    if (selectedPanel_) {
        if (auto* selectable = dynamic_cast<ISelectableElement*>(selectedPanel_.Get())) selectable->OnSelect();
        panelSelected_.Invoke(*selectedPanel_);
    }
}

void SelectorFrame::CenterAt(const Lists::IScrollableElement& element, bool animated) {
    if (!scrollableList) return;
    const auto& views = scrollableList->Elements();
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views[i].Get() != &element) continue;
        // Turns a view's place into a list index: view 2 with CurrentFirst 10 is entry 12.
        CenterAt(static_cast<int>(i) + scrollableList->CurrentFirst(), animated);
        return;
    }
}

void SelectorFrame::CenterAt(int index, bool animated) {
    if (!scrollableList) return;
    scrollableList->ScrollTo(index, centerIndex_, animated, scrollableList->scrollingSpeed);
    // A jump updates the selection before returning; an animated scroll leaves that to the
    // routine.
    if (!animated) CheckSelectedElement();
}

void SelectorFrame::ScrollBack() {
    if (scrollableList) scrollableList->ScrollBack();
}

void SelectorFrame::ScrollForward() {
    if (scrollableList) scrollableList->ScrollForward();
}

}  // namespace Halvoran::UI::Scroll
