#pragma once

#include <string>

#include "framework/facade/ui/IUIElement.h"

namespace Halvoran::UI {

// A window of the window system.
class IWindow : public virtual IUIElement {
public:
    // The window's registry key.
    virtual const std::string& Key() const = 0;
};

}  // namespace Halvoran::UI
