/*
 * Derives the renderer's local bounds from the drawn part of the texture and the pixels per unit.
 * Each setter that changes either input recomputes them at once. Setting a texture resets the part
 * to the whole, so a custom part must follow it.
 */
#include "platform/engine/SpriteRenderer.h"

#include "base/ExceptionTypes.h"

namespace Engine {

void SpriteRenderer::SetTexture(Ref<Texture2D> texture) {
    texture_ = std::move(texture);
    textureRect_ = texture_ ? Rect{0.0f, 0.0f, static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())}
                            : Rect{};
    RefreshBounds();
}

void SpriteRenderer::SetTextureRect(const Rect& rect) {
    textureRect_ = rect;
    RefreshBounds();
}

void SpriteRenderer::SetPixelsPerUnit(float value) {
    // Negated so that NaN is refused too.
    if (!(value > 0.0f))
        throw Halvoran::ArgumentOutOfRangeException("value", "Pixels per unit must be more than 0.");
    pixelsPerUnit_ = value;
    RefreshBounds();
}

void SpriteRenderer::RefreshBounds() {
    // 200 by 100 pixels at 100 per unit give 2 by 1 units, passed on as halves: 1 and 0.5.
    const glm::vec2 size = textureRect_.Size() / pixelsPerUnit_;
    SetLocalBounds({glm::vec3(0.0f), glm::vec3(size * 0.5f, 0.0f)});
}

}  // namespace Engine
