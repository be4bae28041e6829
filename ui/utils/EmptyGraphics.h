#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/VertexHelper.h"

namespace Halvoran::UI::Utils {

// A graphic that draws nothing but still catches pointer rays: an invisible touch area.
class EmptyGraphics : public ::Engine::UI::Graphic {
public:
    EmptyGraphics() = default;

protected:
    void OnPopulateMesh(::Engine::UI::VertexHelper& vertices) override { vertices.Clear(); }
};

}  // namespace Halvoran::UI::Utils
