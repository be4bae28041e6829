#pragma once

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Halvoran::UI::Utils {

// Small helpers the match screens and the tutorial share; angles in degrees.
class ExtensionMethods {
public:
    ExtensionMethods() = delete;

    // Changes only the alpha of the colour.
    static void SetAlpha(::Engine::UI::Graphic& graphic, float alpha);
    static void SetAlpha(::Engine::SpriteRenderer& renderer, float alpha);

    // Whether the point falls inside the rectangle turned by rectAngle about its centre (or the
    // pivot); edges count as inside.
    static bool ContainsRotated(const ::Engine::Rect& rect, float rectAngle, const glm::vec2& point);
    static bool ContainsRotated(const ::Engine::Rect& rect, float rectAngle, const glm::vec2& point, const glm::vec2& pivot);

    // The screen rectangle of the renderer bounds of the object (or of the first renderer under
    // it) in the canvas's units, with the origin at the screen's centre; the zero rectangle when
    // the canvas has no rectangle, no camera can be found or there is no renderer.
    static ::Engine::Rect GetRect(const ::Engine::UI::Canvas& canvas, const ::Engine::GameObject& go);
};

}  // namespace Halvoran::UI::Utils
