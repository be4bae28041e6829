/*
 * Turns pointer events into a guarded click with sound and scale feedback. Two flags carry the
 * state: pressed says that a press is still valid, inside says whether the pointer is over the
 * button during it. Pointer down sets both, leaving and returning switch only inside, and a click,
 * a drag's end or a scroll's start clears pressed. Start subscribes to the window history, which
 * disables the button during a transition, and gathers the parents' drag handlers that the drag
 * methods later call.
 */
#include "ui/widgets/buttons/CustomButton.h"

#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/audio/IPredefinedSounds.h"
#include "framework/facade/ui/IUIService.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/GameObject.h"

namespace Halvoran::UI::Buttons {

namespace {

using ::Engine::UI::PointerEventData;

// The handlers of that kind on the object, as the handler lists keep them.
template <typename Handler>
void Collect(const ::Engine::GameObject& object, CustomButton::HandlerList<Handler>& into, bool onlyFirst) {
    for (const auto& component : object.GetComponents<::Engine::Component>()) {
        // Tested against the whole list, not per object: once a near parent has supplied a
        // handler, the parents further up add nothing.
        if (onlyFirst && !into.empty()) return;
        // The reference is stored beside the raw handler pointer because the pointer alone cannot
        // tell whether its component still exists.
        if (auto* handler = dynamic_cast<Handler*>(component.Get())) into.emplace_back(component, handler);
    }
}

template <typename Handler, typename Call>
void HandOn(const std::optional<CustomButton::HandlerList<Handler>>& handlers, Call&& call) {
    if (!handlers) return;
    // The loop runs over a copy, since a handler might lead to CacheHandlers, which replaces the
    // lists. Each owner is checked just before its call because an earlier handler may have
    // destroyed it.
    const auto snapshot = *handlers;
    for (const auto& [owner, handler] : snapshot)
        if (owner) call(*handler);
}

}  // namespace

::Engine::Ref<Localization::LocalizedUiText> CustomButton::Label() {
    if (!labelLookedUp_) {
        // Set before the search, so a button without a label is not searched again; a label added
        // after the first call is not found.
        labelLookedUp_ = true;
        for (const auto& text : GetGameObject().GetComponentsInChildren<Localization::LocalizedUiText>(true))
            if (&text->GetGameObject() != &GetGameObject()) {
                label_ = text;
                break;
            }
    }
    return label_;
}

void CustomButton::Start() {
    Button::Start();
    // Without a window service the button still works, but transitions do not lock it.
    if (const auto ui = environment_.uiService()) {
        // No button takes input while the history moves from one window to the next.
        transitionWillStart_ =
            ui->HistoryTransitionWillStart().Subscribe([this](IHistoryTrigger*, IHistoryTrigger*) { SetEnabled(false); });
        transitionEnded_ =
            ui->HistoryTransitionEnded().Subscribe([this](IHistoryTrigger*, IHistoryTrigger*) { SetEnabled(true); });
    }
    CacheHandlers();
}

void CustomButton::OnEnable() {
    Button::OnEnable();
    // A press begun before the button was disabled does not survive; a click needs a new pointer
    // down.
    pressed = inside = false;
    ResetAnimation();
}

void CustomButton::OnDestroy() {
    ButtonAnimation::Kill(animationTransform);
    transitionWillStart_.Reset();
    transitionEnded_.Reset();
    Button::OnDestroy();
}

// Records the parents as they are now, so after a change of parent or of their handlers it must be
// called again. The three lists fill independently: with notifyOnlyFirstParent, the drag handler
// may come from one parent and the end-drag handler from another further up.
void CustomButton::CacheHandlers() {
    if (!notifyParentDragHandlers) return;
    parentDragHandlers.emplace();
    parentEndDragHandlers.emplace();
    parentBeginDragHandlers.emplace();
    for (::Engine::Transform* at = GetTransform().Parent(); at; at = at->Parent()) {
        const ::Engine::GameObject& object = at->GetGameObject();
        Collect(object, *parentDragHandlers, notifyOnlyFirstParent);
        Collect(object, *parentEndDragHandlers, notifyOnlyFirstParent);
        Collect(object, *parentBeginDragHandlers, notifyOnlyFirstParent);
    }
}

void CustomButton::ResetAnimation() {
    if (Animates()) ButtonAnimation::Reset(animationTransform);
}

void CustomButton::PressAnimation() {
    if (Animates()) ButtonAnimation::Press(animationTransform, pressScale);
}

void CustomButton::ReleaseAnimation() {
    if (Animates()) ButtonAnimation::Release(animationTransform);
}

void CustomButton::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = inside = true;
    PressAnimation();
}

// Leaving keeps pressed, so coming back resumes the press. With the default scale: down gives
// 0.95, exit returns to 1, enter plays 0.95 again, and a click then releases.
void CustomButton::OnPointerExit(PointerEventData&) {
    if (!IsInteractable()) return;
    if (pressed && inside) {
        inside = false;
        ResetAnimation();
    }
}

void CustomButton::OnPointerEnter(PointerEventData&) {
    if (!IsInteractable()) return;
    if (pressed && !inside) {
        inside = true;
        PressAnimation();
    }
}

void CustomButton::OnPointerClick(PointerEventData& eventData) {
    if (!IsInteractable() || !pressed) return;
    // The engine button goes first, while pressed is still true, so IsValidClick holds for
    // whatever this call triggers. OnClick then clears the flag.
    Button::OnPointerClick(eventData);
    OnClick();
}

// An override that does not call this leaves pressed set and the button at its pressed scale. A
// missing audio service or sound set only means silence.
void CustomButton::OnClick() {
    if (playButtonSound)
        if (const auto audio = environment_.audioService())
            if (const auto sounds = audio->PredefinedSounds()) sounds->ButtonClick().Play();
    pressed = inside = false;
    ReleaseAnimation();
}

void CustomButton::OnBeginDrag(PointerEventData& eventData) {
    if (!IsInteractable() || !notifyParentDragHandlers) return;
    HandOn(parentBeginDragHandlers, [&](::Engine::UI::IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
}

void CustomButton::OnDrag(PointerEventData& eventData) {
    if (!IsInteractable() || !notifyParentDragHandlers) return;
    HandOn(parentDragHandlers, [&](::Engine::UI::IDragHandler& h) { h.OnDrag(eventData); });
}

void CustomButton::OnEndDrag(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    if (notifyParentDragHandlers)
        HandOn(parentEndDragHandlers, [&](::Engine::UI::IEndDragHandler& h) { h.OnEndDrag(eventData); });
    // Cleared whether or not the drag was handed on, so no click counts after this until the next
    // pointer down.
    pressed = false;
}

void CustomButton::OnBeginScrollHandler() {
    // Only a button that hands its drags on gives up its press here.
    if (!pressed || !IsInteractable() || !notifyParentDragHandlers) return;
    // The finger that scrolls the list must not also press the button.
    pressed = inside = false;
    ResetAnimation();
}

}  // namespace Halvoran::UI::Buttons
