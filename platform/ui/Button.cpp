/*
 * Reports a click to the listeners only if the button takes input at the moment the click arrives;
 * others are dropped.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Engine::UI {

bool Button::IsInteractable() const {
    return IsActiveAndEnabled() && interactable_ && CanvasGroup::IsInteractableAt(GetGameObject());
}

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) onClick_.Invoke();
}

}  // namespace Engine::UI
