#pragma once

#include "platform/engine/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// Alpha, interactivity and pointer blocking for a whole subtree of UI. Groups on an object and
// its ancestors combine (alphas multiply, a false flag wins) up to and including the first group
// that ignores its parent groups. A disabled group or one on an inactive object takes no part.
class CanvasGroup final : public Engine::Behaviour {
public:
    CanvasGroup() = default;

    float Alpha() const { return alpha_; }
    // Clamped to 0 to 1.
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // What the groups over an object leave it: whether pointer rays may hit it, whether its
    // controls take input, and its alpha.
    static bool BlocksRaycastsAt(const Engine::GameObject& object);
    static bool IsInteractableAt(const Engine::GameObject& object);
    static float AlphaAt(const Engine::GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine::UI
