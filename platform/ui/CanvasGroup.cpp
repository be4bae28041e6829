/*
 * Works out what the canvas groups over an object leave of its alpha, interactivity and pointer
 * blocking. Each query hands VisitGroups a visitor that folds one group at a time into a local
 * result, which starts at the value for no groups: true or 1.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Engine::UI {

namespace {

// Visits the running groups over an object, nearest first, up to the first that ignores its
// parents; the visitor returns false to stop.
template <typename Visitor>
void VisitGroups(const Engine::GameObject& object, Visitor&& visit) {
    for (const Engine::Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        bool last = false;
        for (const auto& group : at->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            if (!visit(*group)) return;
            // Only noted here, so that the other groups on the same object still count before the
            // climb ends.
            last = last || group->IgnoreParentGroups();
        }
        if (last) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

bool CanvasGroup::BlocksRaycastsAt(const Engine::GameObject& object) {
    bool blocks = true;
    // The assignment is also the return value, so the first false ends the walk.
    VisitGroups(object, [&](const CanvasGroup& group) { return blocks = group.BlocksRaycasts(); });
    return blocks;
}

bool CanvasGroup::IsInteractableAt(const Engine::GameObject& object) {
    bool interactable = true;
    VisitGroups(object, [&](const CanvasGroup& group) { return interactable = group.Interactable(); });
    return interactable;
}

float CanvasGroup::AlphaAt(const Engine::GameObject& object) {
    float alpha = 1.0f;
    VisitGroups(object, [&](const CanvasGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

}  // namespace Engine::UI
