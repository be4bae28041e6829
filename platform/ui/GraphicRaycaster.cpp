/*
 * Turns a pointer position into a list of hit graphics for one canvas. Enabling the component
 * enters it in the PointerEvents list and disabling removes it, and AllRaycasters filters that
 * shared list down to this type. Raycast gathers the graphics under its object, drops those that
 * cannot be hit, and appends the rest front first.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

std::vector<Ref<GraphicRaycaster>> GraphicRaycaster::AllRaycasters() {
    std::vector<Ref<GraphicRaycaster>> raycasters;
    for (const auto& raycaster : PointerEvents::AllRaycasters())
        if (auto graphic = raycaster.As<GraphicRaycaster>()) raycasters.push_back(graphic);
    return raycasters;
}

Engine::Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->WorldCamera().Get();
}

Canvas* GraphicRaycaster::GetCanvas() const { return GetGameObject().GetComponent<Canvas>().Get(); }

// The mode is read from the root, so a canvas nested in a world-space one is reached through the
// root's camera. EventCamera differs: it reads the canvas on this object and also returns a camera
// for camera-mode canvases.
const Engine::Camera* GraphicRaycaster::PointerCamera(Canvas& canvas) {
    const Canvas& root = canvas.RootCanvas();
    return root.GetRenderMode() == RenderMode::WorldSpace ? root.WorldCamera().Get() : nullptr;
}

void GraphicRaycaster::OnEnable() { PointerEvents::AddRaycaster(*this); }

void GraphicRaycaster::OnDisable() { PointerEvents::RemoveRaycaster(*this); }

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled()) return;
    // A world-space canvas stands somewhere in the scene: the pointer reaches it along its
    // camera's ray, and without a camera not at all.
    const Engine::Camera* camera = PointerCamera(*canvas);
    if (canvas->GetRenderMode() == RenderMode::WorldSpace && !camera) return;

    // Graphics in drawing order: the canvas draws its subtree depth first, so later ones are in
    // front.
    const auto graphics = GetGameObject().GetComponentsInChildren<Graphic>();
    std::vector<RaycastResult> hits;
    // Depth is the index among all graphics found, skipped ones included, so hits can leave gaps:
    // if only graphics 1 and 4 of five are hit, the results carry depths 4 and 1.
    for (std::size_t depth = 0; depth < graphics.size(); ++depth) {
        const Graphic& graphic = *graphics[depth];
        // The search also returns graphics under nested canvases; comparing the nearest canvas
        // keeps them out of this canvas's hits.
        if (!graphic.IsActiveAndEnabled() || !graphic.RaycastTarget() || graphic.GetCanvas() != canvas) continue;
        const RectTransform* rect = graphic.GetRectTransform();
        if (!rect || !rect->ContainsScreenPoint(eventData.position, camera)) continue;
        if (!CanvasGroup::BlocksRaycastsAt(graphic.GetGameObject())) continue;
        RaycastResult hit;
        hit.gameObject = Ref<GameObject>::From(&graphic.GetGameObject());
        hit.module = Ref<Engine::Behaviour>::From(this);
        hit.depth = static_cast<int>(depth);
        hit.sortingOrder = canvas->SortingOrder();
        hit.screenPosition = eventData.position;
        hits.push_back(std::move(hit));
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    // Earlier entries stay in place, and only this canvas's own hits are sorted, not the list as a
    // whole.
    results.insert(results.end(), hits.begin(), hits.end());
}

}  // namespace Engine::UI
