#pragma once

#include "platform/engine/Material.h"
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
    // None: the canvas's default material.
    const Ref<Material>& GetMaterial() const { return material_; }
    void SetMaterial(Ref<Material> material) { material_ = std::move(material); }
    // The part of the texture shown, in fractions of its size.
    const Engine::Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Engine::Rect& rect) { uvRect_ = rect; }

private:
    Ref<Texture2D> texture_;
    Ref<Material> material_;
    Engine::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine::UI
