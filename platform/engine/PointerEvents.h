#pragma once

#include <concepts>
#include <vector>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/IRaycaster.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"

// The pointer routing is the UI's event system and keeps the UI's names; it lives in the engine
// so that what is no UI, a camera's physics raycaster, takes part without the UI.
namespace Engine::UI {

// One object a pointer ray hit.
struct RaycastResult {
    Ref<Engine::GameObject> gameObject;
    // The raycaster that found it: a component that implements IRaycaster.
    Ref<Engine::Behaviour> module;
    // Draw order within its canvas: a higher depth is drawn later, in front.
    int depth = 0;
    int sortingOrder = 0;
    glm::vec2 screenPosition{0.0f};
    // For a hit in the world: how far along the camera's ray, where, and the surface's normal
    // there. Of two world hits of equal rank the nearer is in front.
    float distance = 0.0f;
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f};
};

// The state of one pointer (a finger) as the handlers see it. Positions are screen pixels from
// the lower left.
struct PointerEventData {
    // The finger's id (Touch::fingerId).
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press (its down handler, or else its click handler), and the
    // object the ray hit on the press.
    Ref<Engine::GameObject> pointerPress;
    Ref<Engine::GameObject> rawPointerPress;
    bool eligibleForClick = false;
    // Movement since the last routed event, and the object whose drag handlers take this press
    // once it has moved far enough to be a drag.
    glm::vec2 delta{0.0f};
    Ref<Engine::GameObject> pointerDrag;
    bool dragging = false;
    // The object the pointer is over (the hit object), for enter and exit.
    Ref<Engine::GameObject> pointerEnter;
};

// What components implement to hear the pointer. The routing finds the nearest object, from the
// hit object up through its ancestors, with a running component that implements the handler,
// and calls every such component of that object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// The pointer came over the object or left it. A touch pointer is only over something while it
// is held: it enters at the press, and leaves when it moves off or is lifted.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

// A click is a press and a release over the same handler.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// A press on an object that may become a drag (sent on the press, before any movement).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

// A held press becomes a drag once the pointer has moved DragThreshold pixels from the press
// point; the drag object is the one that would take the drag movement (IDragHandler) of the
// pressed object. It hears the begin, every movement and the end at the release.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Routes the frame's touches (Input) to what they hit, while an event system runs; each finger
// has its own press, drag and hover. Every running raycaster (canvases, cameras that pick
// colliders) is asked and the hits are ordered front first: by their cameras (what draws over
// every camera, as an overlay canvas, in front, then higher camera depth), then a camera's
// canvases over its world, then by sorting order, then by depth in the canvas, then the nearer
// world hit. Runs before the frame's Update.
class PointerEvents {
public:
    // Pixels a held pointer moves before its press becomes a drag; a drag that starts takes the
    // press away from a pressed object that is not the drag object (no click follows).
    static constexpr float DragThreshold = 10.0f;

    // Every hit at the position, front first.
    static std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData);

    // The object that would handle the event for this object: it or its nearest ancestor with a
    // running component implementing Handler; none when there is none.
    template <typename Handler>
    static Ref<Engine::GameObject> GetEventHandler(const Ref<Engine::GameObject>& object) {
        for (Engine::Transform* at = object ? &object->GetTransform() : nullptr; at; at = at->Parent())
            if (!Handlers<Handler>(at->GetGameObject()).empty()) return Ref<Engine::GameObject>::From(&at->GetGameObject());
        return {};
    }

    // Calls the handlers of the object (not of its ancestors); whether there was one.
    template <typename Handler, typename Call>
    static bool Execute(const Ref<Engine::GameObject>& object, Call&& call) {
        if (!object) return false;
        auto handlers = Handlers<Handler>(*object);
        for (Handler* handler : handlers) call(*handler);
        return !handlers.empty();
    }

    // Runs the routing for the input of the current frame; the frame loop calls it.
    static void ProcessFrame();

    // A raycaster takes part from its OnEnable to its OnDisable; the first one to join hooks the
    // routing into the frame loop, so a process without a canvas or a pointer-picking camera
    // runs none.
    template <typename Raycaster>
        requires std::derived_from<Raycaster, Engine::Behaviour> && std::derived_from<Raycaster, IRaycaster>
    static void AddRaycaster(Raycaster& raycaster) {
        AddRunningRaycaster(raycaster);
    }
    static void RemoveRaycaster(const Engine::Behaviour& raycaster);
    // The running raycasters of every kind, in the order they started running.
    static std::vector<Ref<Engine::Behaviour>> AllRaycasters();

    // Raised before the routing hit-tests and before a drag begins: what lays out the objects
    // under the pointer (the canvases) brings them up to date, so the hits and the handlers see
    // this frame's layout.
    static Halvoran::Event<>& LayoutNeeded();

private:
    static void AddRunningRaycaster(Engine::Behaviour& raycaster);

    template <typename Handler>
    static std::vector<Handler*> Handlers(const Engine::GameObject& object) {
        std::vector<Handler*> found;
        for (const auto& component : object.GetComponents<Engine::Component>())
            if (auto* handler = dynamic_cast<Handler*>(component.Get()); handler && IsRunning(*component))
                found.push_back(handler);
        return found;
    }
    static bool IsRunning(const Engine::Component& component);
    // One finger's touch of this frame.
    static void RouteTouch(PointerEventData& data, bool& pressed, const Engine::Touch& touch);
    // A held pointer moved to position: begins the drag past the threshold and routes the
    // movement.
    static void RouteMove(PointerEventData& data, const glm::vec2& position);
    // The pointer is now over hit: the exit handlers of what it left hear it, then the enter
    // handlers of what it reached.
    static void RouteHover(PointerEventData& data, const Ref<Engine::GameObject>& hit);
};

}  // namespace Engine::UI
