/*
 * Fits rectangles to the screen and blanks list rows that are out of view. The stretching and the
 * padding are applied once, at start-up, while row visibility is worked out anew on every update
 * from three parallel lists filled by AddContent.
 */
#include "ui/widgets/animated/LayoutComponents.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace Halvoran::UI::Widgets {

// StretchingComponent

void StretchingComponent::Awake() { trans = GetGameObject().GetComponent<::Engine::UI::RectTransform>(); }

void StretchingComponent::Start() {
    if (!trans) return;
    glm::vec2 size = trans->SizeDelta();
    if (stretchAxis == Axis::X) {
        size.x = static_cast<float>(::Engine::Screen::Width());
    } else {
        size.y = static_cast<float>(::Engine::Screen::Height());
    }
    trans->SetSizeDelta(size);
}

// OffsetOnIPhoneX

void OffsetOnIPhoneX::Apply() {
    const auto service = environment_.uiService();
    if (!service || !service->IsShrankToSafeArea()) return;
    auto rect = GetGameObject().GetComponent<::Engine::UI::RectTransform>();
    if (!rect) return;
    // The anchors span the whole parent, so the offsets count from its edges. A padding of (44,
    // 34) puts the top 44 above the parent and the bottom 34 below it, 78 taller in all.
    rect->SetAnchorMin({0.0F, 0.0F});
    rect->SetAnchorMax({1.0F, 1.0F});
    rect->SetOffsetMax({0.0F, verticalPadding.x});
    rect->SetOffsetMin({0.0F, -verticalPadding.y});
}

// ScrollVisibilityDisabler

void ScrollVisibilityDisabler::AddContent(const ::Engine::Ref<::Engine::Transform>& bottom,
                                          const ::Engine::Ref<::Engine::Transform>& top,
                                          const ::Engine::Ref<::Engine::UI::CanvasGroup>& canvasGroup) {
    bottomTransforms.push_back(bottom);
    topTransforms.push_back(top);
    contentCanvasGroups.push_back(canvasGroup);
}

void ScrollVisibilityDisabler::Clear() {
    bottomTransforms.clear();
    topTransforms.clear();
    contentCanvasGroups.clear();
}

void ScrollVisibilityDisabler::UpdateContentVisibility() {
    // A row's bottom is tested against the top of the screen and its top against the bottom. At
    // height 1920 with the default margins, a row is drawn while its bottom is below 1926 and its
    // top above -5.
    const float screenTop = static_cast<float>(::Engine::Screen::Height()) + bottomMargin;
    // The lists are public and can differ in length; entries without a partner are ignored.
    const std::size_t rows = std::min({contentCanvasGroups.size(), bottomTransforms.size(), topTransforms.size()});
    for (std::size_t i = 0; i < rows; ++i) {
        const auto& group = contentCanvasGroups[i];
        const auto& bottom = bottomTransforms[i];
        const auto& top = topTransforms[i];
        if (!group || !bottom || !top) continue;
        const bool onScreen = bottom->Position().y < screenTop && top->Position().y > topMargin;
        group->SetAlpha(onScreen ? 1.0F : 0.0F);
    }
}

}  // namespace Halvoran::UI::Widgets
