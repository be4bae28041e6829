#pragma once

#include <vector>

namespace Engine {
class Camera;
}

namespace Engine::UI {

struct PointerEventData;
struct RaycastResult;

// What finds the objects under a pointer for the pointer routing: a canvas's graphics, or the
// colliders a camera sees. The component that implements it joins the routing while it runs
// (PointerEvents::AddRaycaster); the routing asks every running one on each routed pointer event
// and orders the hits of all of them front first.
class IRaycaster {
public:
    virtual ~IRaycaster() = default;

    // Appends the hits at the pointer's screen position, front first.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;

    // The camera whose picture it tests: hits of a camera drawn later (a higher depth) are in
    // front. None for what draws over every camera (an overlay canvas).
    virtual Engine::Camera* EventCamera() const = 0;
    // Among raycasters of cameras with the same depth, a higher layer is in front: a camera's
    // canvases draw over the world it shows.
    virtual int DrawLayer() const = 0;
};

}  // namespace Engine::UI
