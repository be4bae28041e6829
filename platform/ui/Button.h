#pragma once

#include "base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/PointerEvents.h"

namespace Engine::UI {

// A control that reports clicks while it takes input: it is running, interactable itself, and
// no canvas group over it turns interaction off. The click needs a graphic under it (on its
// object or below) that pointer rays hit.
// Game buttons derive from it to add their own press feedback.
class Button : public Engine::Behaviour, public IPointerClickHandler {
public:
    Button() = default;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Whether a click now would be reported.
    bool IsInteractable() const;

    Halvoran::Event<>& OnClick() { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool interactable_ = true;
    Halvoran::Event<> onClick_;
};

}  // namespace Engine::UI
