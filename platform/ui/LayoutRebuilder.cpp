/*
 * Rebuilds a layout tree from the leaves up, skipping inactive branches, so that a parent measures
 * children whose own fitters have already run.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace Engine::UI {

namespace {

void Rebuild(RectTransform& rect) {
    for (std::size_t i = 0; i < rect.ChildCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(&rect.GetChild(i)); child && child->GetGameObject().ActiveInHierarchy())
            Rebuild(*child);
    const auto& object = rect.GetGameObject();
    // The fitter goes before the group because the group derives its inner space from the
    // rectangle the fitter may resize.
    if (auto fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->IsActiveAndEnabled()) fitter->SetLayout();
    if (auto group = object.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) group->SetLayout();
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    if (layoutRoot.GetGameObject().ActiveInHierarchy()) Rebuild(layoutRoot);
}

}  // namespace Engine::UI
