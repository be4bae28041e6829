#pragma once

#include "framework/facade/ui/IWindow.h"

namespace Halvoran::UI {

// The loading screen the state service shows and hides while it switches states.
class ILoadingWindow : public virtual IWindow {
public:
    virtual float LoadingProgress() const = 0;
    virtual void SetLoadingProgress(float value) = 0;
};

}  // namespace Halvoran::UI
