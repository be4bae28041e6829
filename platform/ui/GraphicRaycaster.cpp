#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

namespace {

std::vector<Ref<GraphicRaycaster>>& Running() {
    static std::vector<Ref<GraphicRaycaster>> running;
    static const bool hooked = [] {
        PlayerLoop::AddResetHook([] { running.clear(); });
        PlayerLoop::AddFrameHook(FramePhase::BeforeUpdate, [] { PointerEvents::ProcessFrame(); });
        return true;
    }();
    (void)hooked;
    return running;
}

}  // namespace

std::vector<Ref<GraphicRaycaster>> GraphicRaycaster::AllRaycasters() {
    auto& running = Running();
    std::erase_if(running, [](const Ref<GraphicRaycaster>& raycaster) { return !raycaster; });
    return running;
}

void GraphicRaycaster::OnEnable() { Running().push_back(Ref<GraphicRaycaster>::From(this)); }

void GraphicRaycaster::OnDisable() {
    std::erase_if(Running(),
                  [this](const Ref<GraphicRaycaster>& raycaster) { return !raycaster || raycaster.Get() == this; });
}

Canvas* GraphicRaycaster::GetCanvas() const { return GetGameObject().GetComponent<Canvas>().Get(); }

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled()) return;
    if (canvas->GetRenderMode() == RenderMode::WorldSpace) return;

    // Graphics in drawing order: the canvas draws its subtree depth first, so later ones are in
    // front.
    const auto graphics = GetGameObject().GetComponentsInChildren<Graphic>();
    std::vector<RaycastResult> hits;
    for (std::size_t depth = 0; depth < graphics.size(); ++depth) {
        const Graphic& graphic = *graphics[depth];
        if (!graphic.IsActiveAndEnabled() || !graphic.RaycastTarget() || graphic.GetCanvas() != canvas) continue;
        const RectTransform* rect = graphic.GetRectTransform();
        if (!rect || !rect->ContainsWorldPoint(eventData.position)) continue;
        if (!CanvasGroup::BlocksRaycastsAt(graphic.GetGameObject())) continue;
        hits.push_back(RaycastResult{Ref<GameObject>::From(&graphic.GetGameObject()),
                                     Ref<GraphicRaycaster>::From(this),
                                     static_cast<int>(depth), canvas->SortingOrder(), eventData.position});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    results.insert(results.end(), hits.begin(), hits.end());
}

}  // namespace Engine::UI
