#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

// What finds the objects under a pointer for the event routing: a canvas's graphics, or the
// colliders a camera sees. Every running one is asked on each routed pointer event; the routing
// orders the hits of all of them front first.
class BaseRaycaster : public Engine::Behaviour {
public:
    // The running raycasters of every kind, in the order they started running.
    static std::vector<Ref<BaseRaycaster>> AllRaycasters();

    // Appends the hits at the pointer's screen position, front first.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;

    // The camera whose picture it tests: hits of a camera drawn later (a higher depth) are in
    // front. None for what draws over every camera (an overlay canvas).
    virtual Engine::Camera* EventCamera() const = 0;
    // Among raycasters of cameras with the same depth, a higher layer is in front: a camera's
    // canvases draw over the world it shows.
    virtual int DrawLayer() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::UI
