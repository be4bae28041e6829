/*
 * Turns touches into press, click, hover and drag calls on the objects under each finger. Running
 * raycasters register here, and the list they join also hooks ProcessFrame into the player loop
 * before Update. ProcessFrame hands each touch to RouteTouch together with that finger's press
 * state, which lives from the down to the lift. Presses, moves and lifts each raise LayoutNeeded,
 * hit-test through RaycastAll and let the front hit decide which objects are called.
 */
#include "platform/engine/PointerEvents.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/RunningList.h"

namespace Engine::UI {

namespace {

RunningList<Engine::Behaviour>& RunningRaycasters() {
    static RunningList<Engine::Behaviour> running;
    // A static initializer runs once, so later calls add no second frame hook, which would route
    // every touch twice a frame.
    static const bool hooked = [] {
        PlayerLoop::AddResetHook([] { running = RunningList<Engine::Behaviour>{}; });
        PlayerLoop::AddFrameHook(FramePhase::BeforeUpdate, [] { PointerEvents::ProcessFrame(); });
        return true;
    }();
    (void)hooked;
    return running;
}

// Only what implements IRaycaster joins the running list.
IRaycaster* AsRaycaster(const Ref<Engine::Behaviour>& module) { return dynamic_cast<IRaycaster*>(module.Get()); }

// The pressed flag is true from a finger's down to its lift; RouteTouch changes it through a
// reference, and ProcessFrame drops the entry once it is false.
struct PressState {
    PointerEventData data;
    bool pressed = false;
};

// Per finger id. Main thread only.
std::map<int, PressState>& Presses() {
    static std::map<int, PressState> presses;
    static const bool resettable = [] {
        PlayerLoop::AddResetHook([] { presses.clear(); });
        return true;
    }();
    (void)resettable;
    return presses;
}

// What draws over every camera ranks above any camera; cameras go by their depth.
float CameraRank(const RaycastResult& result) {
    const IRaycaster* raycaster = AsRaycaster(result.module);
    const Engine::Camera* camera = raycaster ? raycaster->EventCamera() : nullptr;
    return camera ? camera->Depth() : std::numeric_limits<float>::max();
}

int DrawLayer(const RaycastResult& result) {
    const IRaycaster* raycaster = AsRaycaster(result.module);
    return raycaster ? raycaster->DrawLayer() : 0;
}

RaycastResult Front(const std::vector<RaycastResult>& hits) { return hits.empty() ? RaycastResult{} : hits.front(); }

}  // namespace

void PointerEvents::AddRunningRaycaster(Engine::Behaviour& raycaster) { RunningRaycasters().Add(&raycaster); }

void PointerEvents::RemoveRaycaster(const Engine::Behaviour& raycaster) { RunningRaycasters().Remove(&raycaster); }

std::vector<Ref<Engine::Behaviour>> PointerEvents::AllRaycasters() { return RunningRaycasters().All(); }

Halvoran::Event<>& PointerEvents::LayoutNeeded() {
    static Halvoran::Event<> layoutNeeded;
    return layoutNeeded;
}

bool PointerEvents::IsRunning(const Engine::Component& component) {
    if (auto* behaviour = dynamic_cast<const Engine::Behaviour*>(&component)) return behaviour->IsActiveAndEnabled();
    return component.GetGameObject().ActiveInHierarchy();
}

std::vector<RaycastResult> PointerEvents::RaycastAll(const PointerEventData& eventData) {
    std::vector<RaycastResult> results;
    for (const auto& module : AllRaycasters())
        if (IRaycaster* raycaster = AsRaycaster(module)) raycaster->Raycast(eventData, results);
    // Distance decides last and is the one key where smaller wins. With equal camera rank and
    // layer, a hit of sorting order 5 and depth 0 precedes one of order 0 and depth 9. The sort is
    // stable, so full ties keep the order in which the raycasters were asked.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        const float rankA = CameraRank(a);
        const float rankB = CameraRank(b);
        if (rankA != rankB) return rankA > rankB;
        if (DrawLayer(a) != DrawLayer(b)) return DrawLayer(a) > DrawLayer(b);
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.distance < b.distance;
    });
    return results;
}

// Compares handler objects, not hit objects: sliding between two children of one button resolves
// to that button both times, so it hears neither exit nor enter. The new object is stored first,
// so exit handlers already see it in pointerEnter.
void PointerEvents::RouteHover(PointerEventData& data, const Ref<Engine::GameObject>& hit) {
    const Ref<Engine::GameObject> left = data.pointerEnter;
    data.pointerEnter = hit;
    const auto exited = GetEventHandler<IPointerExitHandler>(left);
    if (exited && exited != GetEventHandler<IPointerExitHandler>(hit))
        Execute<IPointerExitHandler>(exited, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    const auto entered = GetEventHandler<IPointerEnterHandler>(hit);
    if (entered && entered != GetEventHandler<IPointerEnterHandler>(left))
        Execute<IPointerEnterHandler>(entered, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void PointerEvents::RouteMove(PointerEventData& data, const glm::vec2& position) {
    // Taken before position is overwritten: from (100, 50) to (104, 53) gives (4, 3).
    data.delta = position - data.position;
    data.position = position;
    LayoutNeeded().Invoke();
    data.pointerCurrentRaycast = Front(RaycastAll(data));
    RouteHover(data, data.pointerCurrentRaycast.gameObject);
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        // Measured from the press point, not the last position, so slow movement adds up: three
        // moves of 4 pixels in one direction make 12, and the third starts the drag.
        if (glm::length(position - data.pressPosition) < DragThreshold) return;
        // The hover handlers may have changed the layout since the hit test.
        LayoutNeeded().Invoke();
        Execute<IBeginDragHandler>(data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // The up call goes out now, and clearing pointerPress keeps the lift from sending another
        // or a click. When one object takes both press and drag, it keeps the press and can still
        // be clicked.
        if (data.pointerPress && data.pointerPress != data.pointerDrag) {
            Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress = {};
            data.eligibleForClick = false;
        }
    }
    Execute<IDragHandler>(data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerEvents::ProcessFrame() {
    auto& presses = Presses();
    // Presses end here without up, exit or end-drag calls. A finger still held when an event
    // system returns is ignored until it goes down again.
    if (!Engine::EventSystem::Current()) {
        presses.clear();
        return;
    }
    for (const Engine::Touch& touch : Engine::Input::Touches()) {
        auto& press = presses[touch.fingerId];
        RouteTouch(press.data, press.pressed, touch);
        if (!press.pressed) presses.erase(touch.fingerId);
    }
}

void PointerEvents::RouteTouch(PointerEventData& data, bool& pressed, const Engine::Touch& touch) {
    const bool down = touch.pressedThisFrame;
    const bool up = touch.Lifted();
    const bool moved = pressed && !down && touch.position != data.position;
    // A finger that rests sends nothing. Down and up may both hold in one frame, and then a quick
    // tap runs the press and the release below.
    if (!down && !up && !moved) return;

    if (down) {
        LayoutNeeded().Invoke();
        data = PointerEventData{};
        data.pointerId = touch.fingerId;
        data.position = data.pressPosition = touch.position;
        data.pointerCurrentRaycast = data.pointerPressRaycast = Front(RaycastAll(data));
        const auto hit = data.pointerCurrentRaycast.gameObject;
        data.rawPointerPress = hit;
        RouteHover(data, hit);
        auto pressedObject = GetEventHandler<IPointerDownHandler>(hit);
        // An object that only handles clicks is remembered as the press too, since the lift
        // compares against it.
        if (pressedObject)
            Execute<IPointerDownHandler>(pressedObject, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        else
            pressedObject = GetEventHandler<IPointerClickHandler>(hit);
        data.pointerPress = pressedObject;
        data.eligibleForClick = true;
        data.pointerDrag = GetEventHandler<IDragHandler>(hit);
        Execute<IInitializePotentialDragHandler>(
            data.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
        pressed = true;
    }
    if (moved) RouteMove(data, touch.position);
    if (up && pressed) {
        LayoutNeeded().Invoke();
        data.position = touch.position;
        data.pointerCurrentRaycast = Front(RaycastAll(data));
        // A finger the system took away was not lifted over anything on purpose: no click.
        if (touch.phase == Engine::TouchPhase::Canceled) data.eligibleForClick = false;
        // Copied because up handlers receive data by reference and could change pointerPress
        // before the click test.
        const auto pressedObject = data.pointerPress;
        Execute<IPointerUpHandler>(pressedObject, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        const auto clickHandler = GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject);
        if (pressedObject && data.eligibleForClick && clickHandler == pressedObject)
            Execute<IPointerClickHandler>(pressedObject, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        if (data.dragging) Execute<IEndDragHandler>(data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        // A lifted touch is over nothing.
        RouteHover(data, {});
        // Cleared only after the last handler call, so the exit handlers still see the press and
        // drag they belong to.
        data.eligibleForClick = false;
        data.pointerPress = {};
        data.rawPointerPress = {};
        data.pointerDrag = {};
        data.dragging = false;
        pressed = false;
    }
}

}  // namespace Engine::UI
