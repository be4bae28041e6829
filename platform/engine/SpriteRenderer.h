#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Texture.h"

namespace Engine {

// A renderer that draws a part of a texture as a flat picture in the scene, tinted by its
// colour. Its box is the picture's size in world units (pixels over pixelsPerUnit), centred on
// the object and flat in z.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;

    const Ref<Texture2D>& Texture() const { return texture_; }
    // The whole texture is drawn unless a part is given.
    void SetTexture(Ref<Texture2D> texture);
    // The part drawn, in texture pixels.
    const Rect& TextureRect() const { return textureRect_; }
    void SetTextureRect(const Rect& rect);
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // More than 0; anything else is refused (ArgumentOutOfRangeException).
    void SetPixelsPerUnit(float value);

    const Engine::Color& Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool value) { flipX_ = value; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool value) { flipY_ = value; }

private:
    void RefreshBounds();

    Ref<Texture2D> texture_;
    Rect textureRect_;
    float pixelsPerUnit_ = 100.0f;
    Engine::Color color_ = Engine::Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace Engine
