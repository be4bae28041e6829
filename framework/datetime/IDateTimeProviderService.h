#pragma once

#include "framework/services/CoreService.h"

namespace Halvoran {

// A configurable provider of the date and time; the configuration names its class.
class IDateTimeProviderService : public virtual ICoreService {};

}  // namespace Halvoran
