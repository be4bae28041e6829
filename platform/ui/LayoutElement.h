#pragma once

#include "platform/engine/Behaviour.h"

namespace Engine::UI {

// Sizes an object asks of the layout group it sits in. A negative value leaves that size to the
// object's own rectangle.
class LayoutElement final : public Engine::Behaviour {
public:
    LayoutElement() = default;

    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

}  // namespace Engine::UI
