#pragma once

#include "framework/facade/ui/IWindow.h"

namespace Halvoran::UI {

// Marks the window that covers the screen during an activity.
class IActivityWindow : public virtual IWindow {};

}  // namespace Halvoran::UI
