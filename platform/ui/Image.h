#pragma once

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/ui/Graphic.h"

namespace Engine::UI {

// A picture by its asset name and its size in pixels. Headless there are no pixels behind it:
// the canvas painter draws a placeholder that shows the name.
struct SpriteReference {
    std::string name;
    glm::vec2 size{0.0f};

    // A reference without a name stands for no picture.
    bool IsSet() const { return !name.empty(); }

    friend bool operator==(const SpriteReference&, const SpriteReference&) = default;
};

// A rectangle of the canvas, filling its rect transform: its sprite tinted by its colour, or
// the plain colour when it has none.
class Image final : public Graphic {
public:
    Image() = default;

    const SpriteReference& Sprite() const { return sprite_; }
    void SetSprite(SpriteReference sprite) { sprite_ = std::move(sprite); }

private:
    SpriteReference sprite_;
};

}  // namespace Engine::UI
