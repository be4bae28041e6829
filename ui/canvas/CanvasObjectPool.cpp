/*
 * Builds canvases for one configuration through CanvasUtility and destroys or resets them on
 * behalf of the base pool. A canvas gets the idle sorting order both when it is built and when it
 * comes back, so whoever takes one has to set its real order.
 */
#include "ui/canvas/CanvasObjectPool.h"

#include "platform/ui/RectTransform.h"
#include "ui/canvas/CanvasUtility.h"
#include "ui/config/UIConfigNode.h"

namespace Halvoran::UI::Internal {

CanvasObjectPool::CanvasObjectPool(CanvasConfiguration configuration_, ::Engine::Ref<::Engine::Transform> parent_,
                                   ::Engine::Ref<::Engine::Camera> camera_,
                                   std::shared_ptr<const UIConfigNode> uiConfigNode_)
    : configuration(std::move(configuration_)),
      parent(std::move(parent_)),
      camera(std::move(camera_)),
      uiConfigNode(uiConfigNode_ ? std::move(uiConfigNode_) : std::make_shared<const UIConfigNode>()) {}

::Engine::Ref<::Engine::UI::Canvas> CanvasObjectPool::CreateElement() {
    // With no parent left there is nowhere to build, and the caller gets an empty reference.
    if (!parent) return {};
    ::Engine::Ref<::Engine::UI::Canvas> canvas;
    ::Engine::Ref<::Engine::UI::RectTransform> windowsRoot;
    bool shrank = false;
    CanvasUtility::CreateCanvasFromConfig(parent->GetGameObject(), camera, configuration, *uiConfigNode, canvas,
                                          windowsRoot, shrank);
    canvas->SetSortingOrder(IdleSortingOrder);
    // The name carries the result on to CanvasHierarchy, which looks for this mark on its main
    // canvas.
    if (shrank) canvas->GetGameObject().SetName(canvas->GetGameObject().Name() + ShrankSuffix);
    return canvas;
}

void CanvasObjectPool::DestroyElement(::Engine::Ref<::Engine::UI::Canvas> element) {
    if (element) ::Engine::Object::Destroy(&element->GetGameObject());
}

void CanvasObjectPool::OnObjectReturned(const ::Engine::Ref<::Engine::UI::Canvas>& element) {
    BaseObjectPool::OnObjectReturned(element);
    if (element) element->SetSortingOrder(IdleSortingOrder);
}

}  // namespace Halvoran::UI::Internal
