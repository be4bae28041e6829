#pragma once

#include "platform/engine/Behaviour.h"

namespace Halvoran::UI::Utils {

// Lets go of the sprite of the image on its object when destroyed, so that a mask's picture
// does not stay referenced after its screen is gone.
class UiMaskReferenceFix : public ::Engine::Behaviour {
protected:
    void OnDestroy() override;
};

}  // namespace Halvoran::UI::Utils
