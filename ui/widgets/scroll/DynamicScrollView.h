#pragma once

#include <ranges>
#include <vector>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/widgets/lists/IScrollableElement.h"
#include "ui/widgets/lists/ListEntry.h"

namespace Halvoran::UI::Scroll {

// A plain list with one element view per entry, for contents laid out by layout groups (the
// trophy road). Views are made on demand and kept: a shorter list deactivates the surplus, a
// longer one reuses them before making more.
class DynamicScrollView : public ::Engine::Behaviour {
public:
    DynamicScrollView() = default;

    ::Engine::Ref<::Engine::UI::RectTransform> scrollViewTransform;
    ::Engine::Ref<::Engine::UI::RectTransform> scrollViewContent;
    ::Engine::Ref<Lists::IScrollableElement> elementTemplate;
    // x: tolerance at the top, y: at the bottom.
    glm::vec2 outOfBorderCheckOffSet{0.0f};

    // An empty sequence changes nothing.
    template <std::ranges::input_range Range>
    void SetValue(const Range& list) {
        Lists::EntryList copy;
        for (const auto& item : list) copy.push_back(Lists::ListEntry(item));
        if (copy.empty()) return;
        entryDataList_ = std::move(copy);
        RefreshElements();
    }
    void RefreshElements();
    // Moves the content so that the child (by index, which must exist) comes into view.
    void ScrollTo(int index);
    void ScrollTo(const ::Engine::UI::RectTransform& target);
    // Whether the view lies wholly above or below the viewport, beyond the tolerances.
    bool IsElementOutOfScrollBorder(const ::Engine::UI::RectTransform& element) const;
    bool IsElementOutOfScrollBorder(const ::Engine::UI::RectTransform& element, float outOfBorderTopOffset,
                                    float outOfBorderBottomOffset) const;

    const Lists::EntryList& Entries() const { return entryDataList_; }
    const std::vector<::Engine::Ref<Lists::IScrollableElement>>& SpawnedElements() const { return spawnedElements_; }
    Event<>& OnRefresh() { return onRefresh_; }

private:
    Lists::EntryList entryDataList_;
    std::vector<::Engine::Ref<Lists::IScrollableElement>> spawnedElements_;
    Event<> onRefresh_;
};

}  // namespace Halvoran::UI::Scroll
