/*
 * Finds the component that draws the effect's object on first use and wraps it in the matching
 * RenderInfo, which later calls reuse.
 */
#include "ui/effects/RendererEffector.h"

#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"

namespace Halvoran::Effects {

Internal::RenderInfo* RendererEffector::Renderer() {
    if (!renderer_) ResolveRenderer();
    return renderer_.get();
}

void RendererEffector::ResolveRenderer() {
    const ::Engine::GameObject& object = GetGameObject();
    // The order decides on objects with several: one with both a canvas group and an image fades
    // through the group, so its children fade too.
    if (auto group = object.GetComponent<::Engine::UI::CanvasGroup>())
        renderer_ = std::make_unique<Internal::CanvasGroupRenderInfo>(group);
    else if (auto graphic = object.GetComponent<::Engine::UI::Graphic>())
        renderer_ = std::make_unique<Internal::GraphicRenderInfo>(graphic);
    else if (auto renderer = object.GetComponent<::Engine::Renderer>())
        renderer_ = std::make_unique<Internal::RendererRenderInfo>(renderer);
    else
        Log::Error("Can't find matching renderer in this effect's object!");
}

}  // namespace Halvoran::Effects
