#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace Engine::UI {

class Canvas;
class RectTransform;

// Something the UI canvas draws: its tint, and whether pointer rays stop on it. It is drawn and
// hit-tested in the space of its rect transform; one without a rect transform is neither.
class Graphic : public Behaviour {
public:
    const Engine::Color& Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The nearest canvas over it (on its own object included), or nullptr.
    Canvas* GetCanvas() const;
    RectTransform* GetRectTransform() const;

protected:
    Graphic() = default;

private:
    Engine::Color color_ = Engine::Color::White();
    bool raycastTarget_ = true;
};

}  // namespace Engine::UI
