/*
 * Sizes the object's rectangle on each fitted axis, horizontal first, to what PreferredSizeOf
 * measures; with no active group or element to ask, that is the current size, so the fit changes
 * nothing.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

void ContentSizeFitter::SetLayout() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect) return;
    if (horizontalFit != FitMode::Unconstrained)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, PreferredSizeOf(*rect, RectTransform::Axis::Horizontal));
    if (verticalFit != FitMode::Unconstrained)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PreferredSizeOf(*rect, RectTransform::Axis::Vertical));
}

}  // namespace Engine::UI
