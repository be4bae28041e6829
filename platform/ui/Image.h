#pragma once

#include "platform/ui/Graphic.h"

namespace Engine::UI {

// A plain coloured rectangle of the canvas, filling its rect transform.
class Image final : public Graphic {
public:
    Image() = default;
};

}  // namespace Engine::UI
