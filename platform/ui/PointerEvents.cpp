#include "platform/ui/PointerEvents.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Engine::UI {

namespace {

struct PressState {
    PointerEventData data;
    bool pressed = false;
};

PressState& Press() {
    static PressState state;
    static const bool resettable = [] {
        PlayerLoop::AddResetHook([] { state = PressState{}; });
        return true;
    }();
    (void)resettable;
    return state;
}

// Overlay canvases draw over every camera; camera canvases go by their camera's depth.
float CameraRank(const RaycastResult& result) {
    const Canvas* canvas = result.module ? result.module->GetCanvas() : nullptr;
    if (!canvas || canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay || !canvas->WorldCamera())
        return std::numeric_limits<float>::max();
    return canvas->WorldCamera()->Depth();
}

}  // namespace

bool PointerEvents::IsRunning(const Engine::Component& component) {
    if (auto* behaviour = dynamic_cast<const Engine::Behaviour*>(&component)) return behaviour->IsActiveAndEnabled();
    return component.GetGameObject().ActiveInHierarchy();
}

std::vector<RaycastResult> PointerEvents::RaycastAll(const PointerEventData& eventData) {
    std::vector<RaycastResult> results;
    for (const auto& raycaster : GraphicRaycaster::AllRaycasters())
        if (raycaster) raycaster->Raycast(eventData, results);
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.module != b.module) {
            const float rankA = CameraRank(a);
            const float rankB = CameraRank(b);
            if (rankA != rankB) return rankA > rankB;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        }
        return a.depth > b.depth;
    });
    return results;
}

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

void PointerEvents::RouteMove(PointerEventData& data) {
    const glm::vec2 position = Engine::Input::MousePosition();
    data.delta = position - data.position;
    data.position = position;
    Canvas::ForceUpdateCanvases();
    const auto hits = RaycastAll(data);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    RouteHover(data, data.pointerCurrentRaycast.gameObject);
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        if (glm::length(position - data.pressPosition) < DragThreshold) return;
        Canvas::ForceUpdateCanvases();
        Execute<IBeginDragHandler>(data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        if (data.pointerPress && data.pointerPress != data.pointerDrag) {
            Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress = {};
            data.eligibleForClick = false;
        }
    }
    Execute<IDragHandler>(data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerEvents::ProcessFrame() {
    auto& press = Press();
    if (!Engine::EventSystem::Current()) {
        press = PressState{};
        return;
    }
    const bool down = Engine::Input::GetMouseButtonDown(0);
    const bool up = Engine::Input::GetMouseButtonUp(0);
    auto& data = press.data;
    const bool moved = press.pressed && !down && Engine::Input::MousePosition() != data.position;
    if (!down && !up && !moved) return;

    if (down) {
        Canvas::ForceUpdateCanvases();
        data = PointerEventData{};
        data.position = data.pressPosition = Engine::Input::MousePosition();
        const auto hits = RaycastAll(data);
        data.pointerCurrentRaycast = data.pointerPressRaycast = hits.empty() ? RaycastResult{} : hits.front();
        const auto hit = data.pointerCurrentRaycast.gameObject;
        data.rawPointerPress = hit;
        RouteHover(data, hit);
        auto pressed = GetEventHandler<IPointerDownHandler>(hit);
        if (pressed) Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        else pressed = GetEventHandler<IPointerClickHandler>(hit);
        data.pointerPress = pressed;
        data.eligibleForClick = true;
        data.pointerDrag = GetEventHandler<IDragHandler>(hit);
        Execute<IInitializePotentialDragHandler>(
            data.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
        press.pressed = true;
    }
    if (moved) RouteMove(data);
    if (up && press.pressed) {
        Canvas::ForceUpdateCanvases();
        data.position = Engine::Input::MousePosition();
        const auto hits = RaycastAll(data);
        data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        const auto pressed = data.pointerPress;
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        const auto clickHandler = GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject);
        if (pressed && data.eligibleForClick && clickHandler == pressed)
            Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        if (data.dragging) Execute<IEndDragHandler>(data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        // A lifted touch is over nothing.
        RouteHover(data, {});
        data.eligibleForClick = false;
        data.pointerPress = {};
        data.rawPointerPress = {};
        data.pointerDrag = {};
        data.dragging = false;
        press.pressed = false;
    }
}

}  // namespace Engine::UI
