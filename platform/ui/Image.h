#pragma once

#include <utility>

#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteReference.h"

namespace Engine::UI {

// A rectangle of the canvas, filling its rect transform: its sprite tinted by its colour, or
// the plain colour when it has none. Images that rework their vertices derive from it.
class Image : public Graphic {
public:
    Image() = default;

    const SpriteReference& Sprite() const { return sprite_; }
    void SetSprite(SpriteReference sprite) {
        sprite_ = std::move(sprite);
        SetVerticesDirty();
    }

private:
    SpriteReference sprite_;
};

}  // namespace Engine::UI
