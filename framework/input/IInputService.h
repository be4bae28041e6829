#pragma once

#include "framework/services/CoreService.h"

namespace Halvoran::Input {

// The input service (Core::Input).
class IInputService : public virtual ICoreService {};

}  // namespace Halvoran::Input
