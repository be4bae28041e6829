#pragma once

#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

// A texture drawn straight onto the canvas, with a material of its choosing: an effect that
// animates its shader gives the image a copy of its own (Material::CreateCopy), so other images
// with the same material stay as they were.
class RawImage final : public Graphic {
public:
    RawImage() = default;

    const Ref<Texture2D>& Texture() const { return texture_; }
    void SetTexture(Ref<Texture2D> texture) { texture_ = std::move(texture); }
    // The part of the texture shown, in fractions of its size.
    const Engine::Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Engine::Rect& rect) { uvRect_ = rect; }

private:
    Ref<Texture2D> texture_;
    Engine::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine::UI
