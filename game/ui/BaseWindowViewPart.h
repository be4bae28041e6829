#pragma once

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace Game {

// A part of a window's view that shows and hides on its own, fading its canvas group's alpha.
// A hidden part is inactive; a fading-out part stays active until its alpha has reached 0.
class BaseWindowViewPart : public ::Engine::Behaviour {
public:
    // Template fields.
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    float fadeTime = 0.3f;

    void Show(bool withFade = true, bool interactable = true, bool blockRaycasts = true);
    void Hide(bool withFade = false, bool interactable = false, bool blockRaycasts = false);
    void Hide(float overrideFadeTime, bool withFade = false, bool interactable = false, bool blockRaycasts = false);

    HALVORAN_FIELDS(BaseWindowViewPart) {
        HALVORAN_FIELD(canvasGroup);
        HALVORAN_FIELD(fadeTime);
    }

protected:
    BaseWindowViewPart() = default;

private:
    void FadeAlpha(float to, float duration, bool deactivateAtEnd);
    void SetFlags(bool interactable, bool blockRaycasts);
};

}  // namespace Game
