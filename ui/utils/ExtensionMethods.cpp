/*
 * Sets the alpha of graphics and sprites, tests a point against a turned rectangle and projects an
 * object's bounds into canvas units. The methods keep no state and may be called in any order.
 * Both ContainsRotated overloads end in MathUtility::RotatePoint, the shorter one supplying the
 * rectangle's centre as pivot. GetRect goes from world bounds to screen pixels and then to canvas
 * units.
 */
#include "ui/utils/ExtensionMethods.h"

#include <algorithm>
#include <array>

#include "platform/engine/Camera.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/utils/MathUtility.h"

namespace Halvoran::UI::Utils {

void ExtensionMethods::SetAlpha(::Engine::UI::Graphic& graphic, float alpha) {
    ::Engine::Color color = graphic.Color();
    color.a = alpha;
    // The alpha was changed in a local copy, so it takes effect only once written back.
    graphic.SetColor(color);
}

void ExtensionMethods::SetAlpha(::Engine::SpriteRenderer& renderer, float alpha) {
    ::Engine::Color color = renderer.Color();
    color.a = alpha;
    renderer.SetColor(color);
}

bool ExtensionMethods::ContainsRotated(const ::Engine::Rect& rect, float rectAngle, const glm::vec2& point) {
    return ContainsRotated(rect, rectAngle, point, rect.Center());
}

bool ExtensionMethods::ContainsRotated(const ::Engine::Rect& rect, float rectAngle, const glm::vec2& point,
                                       const glm::vec2& pivot) {
    return rect.Contains(MathUtility::RotatePoint(rectAngle, point, pivot));
}

::Engine::Rect ExtensionMethods::GetRect(const ::Engine::UI::Canvas& canvas, const ::Engine::GameObject& go) {
    const ::Engine::UI::RectTransform* canvasRect = canvas.GetRectTransform();
    ::Engine::Ref<::Engine::Camera> camera = canvas.WorldCamera() ? canvas.WorldCamera() : ::Engine::Camera::Main();
    ::Engine::Ref<::Engine::Renderer> renderer = go.GetComponent<::Engine::Renderer>();
    if (!renderer) renderer = go.GetComponentInChildren<::Engine::Renderer>();
    if (!canvasRect || !camera || !renderer) return {};

    const ::Engine::Bounds bounds = renderer->GetBounds();
    // The zeros are placeholders that the first corner replaces; kept as real values, they would
    // stretch the result to include screen point (0, 0).
    glm::vec2 min(0.0F);
    glm::vec2 max(0.0F);
    bool first = true;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks the side on one axis: 5 is binary 101 and gives (+1, -1, +1).
        const glm::vec3 sign((corner & 1) ? 1.0F : -1.0F, (corner & 2) ? 1.0F : -1.0F, (corner & 4) ? 1.0F : -1.0F);
        const glm::vec2 screen(camera->WorldToScreenPoint(bounds.center + sign * bounds.extents));
        min = first ? screen : glm::min(min, screen);
        max = first ? screen : glm::max(max, screen);
        first = false;
    }
    const auto screenWidth = static_cast<float>(::Engine::Screen::Width());
    const auto screenHeight = static_cast<float>(::Engine::Screen::Height());
    // One scale for both axes: the canvas's width over the screen's.
    const float k = canvasRect->SizeDelta().x / screenWidth;
    // On a 1000 by 500 screen with a canvas 2000 wide, k is 2: extremes of (400, 200) and (600,
    // 300) give x -200, y -100, width 400, height 200.
    return {(min.x - screenWidth / 2.0F) * k, (min.y - screenHeight / 2.0F) * k, (max.x - min.x) * k, (max.y - min.y) * k};
}

}  // namespace Halvoran::UI::Utils
