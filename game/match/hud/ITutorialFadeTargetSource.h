#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Game {

// What the match tutorial's overlay asks of the HUD: the control the current step is about, so
// that the dark overlay can cut its hole around it and the hand can point at it. The match HUD
// answers it; the match registers it in its context under this interface.
class ITutorialFadeTargetSource {
public:
    virtual ~ITutorialFadeTargetSource() = default;

    // None when the step names no control of the HUD.
    virtual ::Engine::Ref<::Engine::UI::RectTransform> GetTutorialFadeTarget() const = 0;
};

}  // namespace Game
