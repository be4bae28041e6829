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

void PointerEvents::ProcessFrame() {
    auto& press = Press();
    if (!Engine::EventSystem::Current()) {
        press = PressState{};
        return;
    }
    const bool down = Engine::Input::GetMouseButtonDown(0);
    const bool up = Engine::Input::GetMouseButtonUp(0);
    if (!down && !up) return;

    auto& data = press.data;
    if (down) {
        Canvas::ForceUpdateCanvases();
        data = PointerEventData{};
        data.position = data.pressPosition = Engine::Input::MousePosition();
        const auto hits = RaycastAll(data);
        data.pointerCurrentRaycast = data.pointerPressRaycast = hits.empty() ? RaycastResult{} : hits.front();
        const auto hit = data.pointerCurrentRaycast.gameObject;
        data.rawPointerPress = hit;
        auto pressed = GetEventHandler<IPointerDownHandler>(hit);
        if (pressed) Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        else pressed = GetEventHandler<IPointerClickHandler>(hit);
        data.pointerPress = pressed;
        data.eligibleForClick = true;
        press.pressed = true;
    }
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
        data.eligibleForClick = false;
        data.pointerPress = {};
        data.rawPointerPress = {};
        press.pressed = false;
    }
}

}  // namespace Engine::UI
