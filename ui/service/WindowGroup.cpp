/*
 * Finds a scene group's windows and switches off their objects when the group wakes; a separate
 * marker destroys its own object when told to.
 */
#include "ui/service/WindowGroup.h"

#include "framework/collections/FirstComponents.h"
#include "platform/engine/GameObject.h"
#include "ui/windows/Window.h"

namespace Halvoran::UI {

std::vector<::Engine::Ref<Window>> WindowGroup::GetWindows() const {
    return Collections::GetFirstComponents<Window>(*this);
}

void WindowGroup::Awake() {
    for (const auto& window : GetWindows())
        if (window) window->GetGameObject().SetActive(false);
}

// Destroys the whole object, not just this component.
void PurgeableUIHierarchy::Purge() { ::Engine::Object::Destroy(&GetGameObject()); }

}  // namespace Halvoran::UI
