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

    // A filled image shows this share of its rectangle, from the left; 1 shows it whole.
    // Kept within 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) {
        fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
        SetVerticesDirty();
    }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override {
        if (fillAmount_ >= 1.0f) {
            Graphic::OnPopulateMesh(vertices);
            return;
        }
        vertices.Clear();
        const Engine::Rect rect = GetPixelAdjustedRect();
        const float edge = rect.XMin() + rect.width * fillAmount_;
        const Color32 color = Color32::FromColor(Color());
        vertices.AddVert({rect.XMin(), rect.YMin(), 0.0f}, color, {0.0f, 0.0f});
        vertices.AddVert({rect.XMin(), rect.YMax(), 0.0f}, color, {0.0f, 1.0f});
        vertices.AddVert({edge, rect.YMax(), 0.0f}, color, {fillAmount_, 1.0f});
        vertices.AddVert({edge, rect.YMin(), 0.0f}, color, {fillAmount_, 0.0f});
        vertices.AddTriangle(0, 1, 2);
        vertices.AddTriangle(2, 3, 0);
    }

private:
    SpriteReference sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace Engine::UI
