#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/IRaycaster.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"

namespace Engine::UI {

class Canvas;

// Hit-tests the pointer against the graphics of the canvas on its object: the active, enabled
// raycast targets whose nearest canvas is this one, that no canvas group over them lets rays
// through, and whose rectangle holds the point. On a screen-space canvas (overlay or camera,
// both laid out in screen pixels here) the point goes straight in; on a world-space canvas it
// goes along the ray of the canvas's camera, and a world-space canvas without one reports no
// hits.
class GraphicRaycaster final : public Engine::Behaviour, public IRaycaster {
public:
    GraphicRaycaster() = default;

    // The running canvas raycasters, in the order they started running.
    static std::vector<Ref<GraphicRaycaster>> AllRaycasters();

    // Appends the hits, front first (highest depth first).
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

    // The canvas's camera; none for an overlay canvas (or one without a camera), which draws over
    // every camera.
    Engine::Camera* EventCamera() const override;
    int DrawLayer() const override { return 1; }

    // None when its object has no canvas.
    Canvas* GetCanvas() const;
    // The camera a pointer's screen position is projected through onto the canvas: its root's
    // world camera when that is a world-space canvas; none (straight in) otherwise.
    static const Engine::Camera* PointerCamera(Canvas& canvas);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::UI
