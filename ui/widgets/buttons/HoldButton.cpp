/*
 * Reports each pointer down as a press and the first exit or up after it as the release. The
 * isPressed flag links the two, and both steps raise their event before playing feedback.
 */
#include "ui/widgets/buttons/HoldButton.h"

#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/audio/IPredefinedSounds.h"

namespace Halvoran::UI::Buttons {

void HoldButton::OnPress() {
    onPressEvent.Invoke();
    if (playButtonSound)
        if (const auto audio = environment_.audioService())
            if (const auto sounds = audio->PredefinedSounds()) sounds->ButtonClick().Play();
    if (Animates()) ButtonAnimation::Press(animationTransform, pressScale);
}

void HoldButton::OnUnPress() {
    onReleaseEvent.Invoke();
    if (Animates()) ButtonAnimation::Release(animationTransform);
}

void HoldButton::OnPointerDown(::Engine::UI::PointerEventData&) {
    // Set first, so listeners of the press event already read the button as pressed.
    isPressed = true;
    OnPress();
}

// On down, exit, up, the exit raises the release and the up finds isPressed false and does
// nothing.
void HoldButton::Release() {
    if (!isPressed) return;
    isPressed = false;
    OnUnPress();
}

void HoldButton::OnPointerExit(::Engine::UI::PointerEventData&) { Release(); }

void HoldButton::OnPointerUp(::Engine::UI::PointerEventData&) { Release(); }

void HoldButton::OnEnable() {
    Behaviour::OnEnable();
    // Clears a press cut short by disabling, so a later exit or up raises no release for it.
    isPressed = false;
    if (Animates()) ButtonAnimation::Reset(animationTransform);
}

void HoldButton::OnDisable() {
    // A disabled button ends its press without telling anyone.
    if (Animates()) ButtonAnimation::Reset(animationTransform);
    Behaviour::OnDisable();
}

void HoldButton::OnDestroy() {
    ButtonAnimation::Kill(animationTransform);
    Behaviour::OnDestroy();
}

}  // namespace Halvoran::UI::Buttons
