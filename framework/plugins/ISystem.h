#pragma once

#include "base/Event.h"

namespace Halvoran::Plugins {

// The native system plug-in: tells when the platform takes all touches away and gives them back.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual Event<>& DisableAllTouches() = 0;
    virtual Event<>& EnableAllTouches() = 0;
};

}  // namespace Halvoran::Plugins
