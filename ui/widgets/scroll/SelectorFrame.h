#pragma once

#include <cstdint>

#include "base/Event.h"
#include "framework/routines/RoutineBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/lists/IScrollableElement.h"
#include "ui/widgets/lists/ListEntry.h"
#include "ui/widgets/lists/ScrollableList.h"

namespace Halvoran::UI::Scroll {

// A frame over a recycling list (the character carousel): it reports the entry under it,
// selects and unselects the element views that pass under it and centres entries on itself.
// The list scales its views around the frame's slot.
class SelectorFrame : public RoutineBehaviour {
public:
    SelectorFrame() = default;

    ::Engine::Ref<::Engine::Transform> selectorTransform;
    ::Engine::Ref<Lists::ScrollableList> scrollableList;

    // Nothing when the view is not one of the list's.
    void CenterAt(const Lists::IScrollableElement& element, bool animated);
    void CenterAt(int index, bool animated);
    void ScrollBack();
    void ScrollForward();
    const Lists::ListEntry& GetSelectedElement() const { return selectedEntry_; }
    int SelectedEntryIndex() const { return selectedEntryIndex_; }
    int CenterIndex() const { return centerIndex_; }
    const ::Engine::Ref<Lists::IScrollableElement>& SelectedPanel() const { return selectedPanel_; }

    // Never with none.
    Event<const Lists::ListEntry&>& SelectedEntryChanged() { return selectedEntryChanged_; }
    Event<Lists::IScrollableElement&>& PanelSelected() { return panelSelected_; }
    Event<Lists::IScrollableElement&>& PanelUnselected() { return panelUnselected_; }

    void CheckSelectedElement();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindSlot();
    void Attach();
    Routine CheckSelectedElementRoutine();

    Lists::ListEntry selectedEntry_;
    int selectedEntryIndex_ = -1;
    ::Engine::Ref<Lists::IScrollableElement> selectedPanel_;
    int centerIndex_ = -1;
    bool attached_ = false;
    Routine checkRoutine_;
    ScopedSubscription valueSetSubscription_;
    Event<const Lists::ListEntry&> selectedEntryChanged_;
    Event<Lists::IScrollableElement&> panelSelected_;
    Event<Lists::IScrollableElement&> panelUnselected_;
};

}  // namespace Halvoran::UI::Scroll
