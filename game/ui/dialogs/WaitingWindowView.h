#pragma once

#include "framework/reflection/FieldList.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "game/ui/BaseWindowView.h"

namespace Game {

// The waiting spinner's drawing: a backdrop and a spinner that fade in together and a spinner
// that turns.
class WaitingWindowView : public BaseWindowView {
public:
    // The alpha both images fade to.
    static constexpr float VisibleAlpha = 0.75F;

    // Template fields.
    ::Engine::Ref<::Engine::UI::Image> backgroundImage;
    ::Engine::Ref<::Engine::UI::Image> spinnerImage;

    // Both images fade to VisibleAlpha over duration seconds, beginning after delay seconds of
    // real time, so that a short wait never shows the spinner even while the game is paused.
    void Show(float delay, float duration);
    // Both images transparent, their colours kept.
    void ResetGraphics();
    // Turns the spinner by angle degrees about the axis facing the viewer.
    void UpdateSpinner(float angle);
    // Stops both fades where they are.
    void Kill();

    HALVORAN_FIELDS(WaitingWindowView) {
        HALVORAN_FIELD(backgroundImage);
        HALVORAN_FIELD(spinnerImage);
    }

private:
    ::Engine::Tweening::Tween backgroundFade_;
    ::Engine::Tweening::Tween spinnerFade_;
};

}  // namespace Game
