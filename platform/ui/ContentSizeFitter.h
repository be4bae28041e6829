#pragma once

#include "platform/engine/Behaviour.h"

namespace Engine::UI {

// Sizes its object's rectangle to what its layout group (or layout element) asks for, on the
// axes it fits; LayoutRebuilder applies it.
class ContentSizeFitter final : public Engine::Behaviour {
public:
    // MinSize fits to the minimum size, which this layout takes as the preferred one.
    enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();
};

}  // namespace Engine::UI
