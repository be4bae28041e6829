#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/IRaycaster.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/PointerEvents.h"

namespace Engine {

// Lets the pointer pick colliders in the picture of the camera on its object: the ray from the
// camera through the pointer finds the nearest collider (triggers too) on the layers of its mask
// that the camera draws, between the near and the far clip plane, and the pointer's events go to
// that collider's object or the nearest ancestor with a handler. A pointer outside the camera's
// viewport picks nothing. The nearest collider hides whatever lies behind it, so it is the one
// hit reported. Without a running camera on its object it picks nothing.
class PhysicsRaycaster final : public Behaviour, public UI::IRaycaster {
public:
    PhysicsRaycaster() = default;

    // All layers by default.
    LayerMask EventMask() const { return eventMask_; }
    void SetEventMask(LayerMask mask) { eventMask_ = mask; }

    void Raycast(const UI::PointerEventData& eventData, std::vector<UI::RaycastResult>& results) override;
    Camera* EventCamera() const override;
    int DrawLayer() const override { return 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LayerMask eventMask_{-1};
};

}  // namespace Engine
