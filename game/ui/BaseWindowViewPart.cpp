/*
 * Shows and hides a part by driving its canvas group's alpha, either at once or through a tween.
 * Show and Hide first kill the tweens that target the group, then change activity and alpha, and
 * set the input flags last. FadeAlpha makes that same group its tween's target, so the next Show
 * or Hide finds a running fade and stops it.
 */
#include "game/ui/BaseWindowViewPart.h"

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

void BaseWindowViewPart::Show(bool withFade, bool interactable, bool blockRaycasts) {
    // Without this, a fade-out still running would go on lowering the alpha and deactivate the
    // part after it was shown.
    Tweening::KillByTarget(*canvasGroup);
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    // From an alpha of 0.4 the fade covers 0.4 to 1 over the whole fadeTime.
    if (canvasGroup->Alpha() < 1.0f) {
        if (withFade) FadeAlpha(1.0f, fadeTime, false);
        else canvasGroup->SetAlpha(1.0f);
    }
    SetFlags(interactable, blockRaycasts);
}

void BaseWindowViewPart::Hide(bool withFade, bool interactable, bool blockRaycasts) {
    Hide(fadeTime, withFade, interactable, blockRaycasts);
}

void BaseWindowViewPart::Hide(float overrideFadeTime, bool withFade, bool interactable, bool blockRaycasts) {
    Tweening::KillByTarget(*canvasGroup);
    if (!withFade && GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
    if (canvasGroup->Alpha() > 0.0f) {
        if (withFade) FadeAlpha(0.0f, overrideFadeTime, true);
        else canvasGroup->SetAlpha(0.0f);
    }
    // The flags change at once, so with the default arguments a part that fades out stops taking
    // input while it is still visible.
    SetFlags(interactable, blockRaycasts);
}

void BaseWindowViewPart::FadeAlpha(float to, float duration, bool deactivateAtEnd) {
    const ::Engine::Ref<::Engine::UI::CanvasGroup> group = canvasGroup;
    auto tween = Tweening::To<float>([group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); },
                                     to, duration);
    tween.SetTarget(group);
    if (deactivateAtEnd) {
        // The part may go before its canvas group does: its object is reached through a handle.
        const auto object = ::Engine::Ref<::Engine::GameObject>::From(&GetGameObject());
        tween.OnComplete([object] {
            if (object) object->SetActive(false);
        });
    }
}

void BaseWindowViewPart::SetFlags(bool interactable, bool blockRaycasts) {
    canvasGroup->SetInteractable(interactable);
    canvasGroup->SetBlocksRaycasts(blockRaycasts);
}

}  // namespace Game
