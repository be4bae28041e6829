#include "ui/canvas/SafeAreaStretch.h"

#include <glm/glm.hpp>

#include "framework/facade/ui/IUIService.h"
#include "platform/ui/RectTransform.h"
#include "ui/canvas/CanvasUtility.h"
#include "ui/windows/Window.h"

namespace Halvoran::UI {

void SafeAreaStretch::Apply(const Window& window) {
    glm::vec2 scalerPadding{0.0f};
    glm::vec2 horizontalPadding{0.0f};
    glm::vec2 verticalPadding{0.0f};
    const auto ui = environment_.uiService();
    if (ui && ui->IsShrankToSafeArea())
        CanvasUtility::CalculateSafeArea(environment_.config(), window.alternativeCanvas, scalerPadding,
                                         horizontalPadding, verticalPadding);
    float left = horizontalPadding.x;
    float right = horizontalPadding.y;
    float top = verticalPadding.x;
    float bottom = verticalPadding.y;
    if (alwaysAddSmallPadding) {
        left += smallPadding;
        right += smallPadding;
        top += smallPadding;
        bottom += smallPadding;
    }
    if (!stretchToTheLeft) left = 0.0f;
    if (!stretchToTheRight) right = 0.0f;
    if (!stretchToTheTop) top = 0.0f;
    if (!stretchToTheBottom) bottom = 0.0f;

    auto* rect = dynamic_cast<::Engine::UI::RectTransform*>(&GetTransform());
    if (!rect) return;
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMax({right, top});
    rect->SetOffsetMin({-left, -bottom});
}

}  // namespace Halvoran::UI
