/*
 * Finds the canvas a graphic belongs to and keeps its vertex list. Geometry() refills the list
 * only while the dirty flag is set, and the virtual OnPopulateMesh supplies the vertices.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

Canvas* Graphic::GetCanvas() const {
    // Starts at the graphic's own transform; a canvas ends the walk without a test of whether it
    // is enabled.
    for (const Engine::Transform* at = &GetTransform(); at; at = at->Parent())
        if (auto canvas = at->GetGameObject().GetComponent<Canvas>()) return canvas.Get();
    return nullptr;
}

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

Engine::Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect() : Engine::Rect{};
}

const VertexHelper& Graphic::Geometry() {
    if (verticesDirty_) RebuildGeometry();
    return geometry_;
}

void Graphic::RebuildGeometry() {
    // Cleared before the fill, so a SetVerticesDirty() call from within OnPopulateMesh still marks
    // the list for another rebuild.
    verticesDirty_ = false;
    geometry_.Clear();
    OnPopulateMesh(geometry_);
}

void Graphic::OnPopulateMesh(VertexHelper& vertices) {
    vertices.Clear();
    const Engine::Rect rect = GetPixelAdjustedRect();
    const Color32 color = Color32::FromColor(color_);
    vertices.AddVert({rect.XMin(), rect.YMin(), 0.0f}, color, {0.0f, 0.0f});
    vertices.AddVert({rect.XMin(), rect.YMax(), 0.0f}, color, {0.0f, 1.0f});
    vertices.AddVert({rect.XMax(), rect.YMax(), 0.0f}, color, {1.0f, 1.0f});
    vertices.AddVert({rect.XMax(), rect.YMin(), 0.0f}, color, {1.0f, 0.0f});
    // Both triangles share the diagonal from vertex 0 (lower left) to vertex 2 (upper right).
    vertices.AddTriangle(0, 1, 2);
    vertices.AddTriangle(2, 3, 0);
}

}  // namespace Engine::UI
