#pragma once

#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/ui/VertexHelper.h"

namespace Engine::UI {

class Canvas;
class RectTransform;

// Something the UI canvas draws: its tint, and whether pointer rays stop on it. It is drawn and
// hit-tested in the space of its rect transform; one without a rect transform is neither.
class Graphic : public Behaviour {
public:
    const Engine::Color& Color() const { return color_; }
    void SetColor(const Engine::Color& color) {
        color_ = color;
        verticesDirty_ = true;
    }

    // None: the canvas's default material.
    const Ref<Material>& GetMaterial() const { return material_; }
    void SetMaterial(Ref<Material> material) { material_ = std::move(material); }

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The nearest canvas over it (on its own object included), or nullptr.
    Canvas* GetCanvas() const;
    RectTransform* GetRectTransform() const;

    // The rectangle the graphic fills, in its rect transform's space; headless there is no
    // pixel grid to snap to, so it is the rect transform's own rectangle (empty without one).
    Engine::Rect GetPixelAdjustedRect() const;

    // The vertex list the canvas draws. A graphic builds it again when its look changed
    // (SetVerticesDirty; a new graphic and a colour change mark it too): Geometry() rebuilds a
    // marked list first, RebuildGeometry() rebuilds at once.
    void SetVerticesDirty() { verticesDirty_ = true; }
    bool VerticesDirty() const { return verticesDirty_; }
    const VertexHelper& Geometry();
    void RebuildGeometry();

protected:
    Graphic() = default;

    // Fills the list with the graphic's vertices; by default one quad over the pixel-adjusted
    // rectangle in the graphic's colour, corners from the lower left clockwise.
    virtual void OnPopulateMesh(VertexHelper& vertices);

private:
    Engine::Color color_ = Engine::Color::White();
    Ref<Material> material_;
    VertexHelper geometry_;
    bool verticesDirty_ = true;
    bool raycastTarget_ = true;
};

}  // namespace Engine::UI
