/*
 * Fills a scroll content with one view per entry and answers where those views lie.
 * RefreshElements pairs view i with entry i, spawning views as needed, then tells listeners and
 * rebuilds the layout. ScrollTo brings the canvases up to date before it measures, while the
 * border check takes positions as they stand.
 */
#include "ui/widgets/scroll/DynamicScrollView.h"

#include "base/ExceptionTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Halvoran::UI::Scroll {

void DynamicScrollView::RefreshElements() {
    if (entryDataList_.empty()) return;
    if (!elementTemplate || !scrollViewContent)
        throw InvalidOperationException("DynamicScrollView '" + Name() + "' needs an element template and a content");
    for (std::size_t i = 0; i < entryDataList_.size(); ++i) {
        // The index grows by one per round, so a missing view is always the next to be appended
        // and lands at index i. With 3 views and 5 entries, rounds 3 and 4 each spawn one.
        if (i >= spawnedElements_.size()) {
            auto copy = ::Engine::Instantiate(elementTemplate->GetGameObject());
            copy->GetTransform().SetParent(scrollViewContent.Get(), false);
            spawnedElements_.push_back(copy->GetComponent<Lists::IScrollableElement>());
        }
        auto& view = spawnedElements_[i];
        // A reused view may have been switched off by an earlier, shorter list.
        view->GetGameObject().SetActive(true);
        view->DisplayValue(entryDataList_[i]);
    }
    for (std::size_t i = entryDataList_.size(); i < spawnedElements_.size(); ++i)
        if (spawnedElements_[i]) spawnedElements_[i]->GetGameObject().SetActive(false);
    // Listeners run before the rebuild, so size changes they make to the views are included in the
    // layout.
    onRefresh_.Invoke();
    ::Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*scrollViewContent);
}

void DynamicScrollView::ScrollTo(int index) {
    // The index counts the content's children in hierarchy order, not the entries.
    auto* child = dynamic_cast<::Engine::UI::RectTransform*>(&scrollViewContent->GetChild(static_cast<std::size_t>(index)));
    if (!child) throw InvalidOperationException("DynamicScrollView '" + Name() + "': content child is no rectangle");
    ScrollTo(*child);
}

void DynamicScrollView::ScrollTo(const ::Engine::UI::RectTransform& target) {
    ::Engine::UI::Canvas::ForceUpdateCanvases();
    const auto& own = GetTransform();
    const glm::vec3 content = own.InverseTransformPoint(scrollViewContent->Position());
    const glm::vec3 at = own.InverseTransformPoint(target.Position());
    // Both points move together with the content, so their difference does not depend on the
    // current scroll position. Content at y 300 and a target at 100 give an anchored y of 200.
    scrollViewContent->SetAnchoredPosition(glm::vec2(content) - glm::vec2(at));
}

bool DynamicScrollView::IsElementOutOfScrollBorder(const ::Engine::UI::RectTransform& element) const {
    return IsElementOutOfScrollBorder(element, outOfBorderCheckOffSet.x, outOfBorderCheckOffSet.y);
}

bool DynamicScrollView::IsElementOutOfScrollBorder(const ::Engine::UI::RectTransform& element, float outOfBorderTopOffset,
                                                   float outOfBorderBottomOffset) const {
    const auto& view = *scrollViewTransform;
    // The view's scale is applied to the element too, and positions are taken as centres, so both
    // need the same scale and a middle pivot. With half heights of 200 and 50 and the view at 0,
    // an element at 260 has its lower edge at 210 and is out; a top offset of 20 moves the border
    // to 220 and it counts as inside.
    const float scale = view.LossyScale().y;
    const float halfView = scale * view.GetRect().height / 2.0f;
    const float halfElement = scale * element.GetRect().height / 2.0f;
    const float viewY = view.Position().y;
    const float elementY = element.Position().y;
    return elementY - halfElement > viewY + halfView + outOfBorderTopOffset ||
           elementY + halfElement < viewY - halfView + outOfBorderBottomOffset;
}

}  // namespace Halvoran::UI::Scroll
