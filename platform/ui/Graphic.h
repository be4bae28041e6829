#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace Engine::UI {

// Something the UI canvas draws: for now its tint. The canvas's layout (rect transforms,
// raycast targets, materials) joins here as the window system needs it.
class Graphic : public Behaviour {
public:
    const Engine::Color& Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }

protected:
    Graphic() = default;

private:
    Engine::Color color_ = Engine::Color::White();
};

}  // namespace Engine::UI
