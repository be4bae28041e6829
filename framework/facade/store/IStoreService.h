#pragma once

#include "framework/services/CoreService.h"

namespace Halvoran::Store {

// The framework's store facade (Core::Store).
class IStoreService : public virtual ICoreService {};

}  // namespace Halvoran::Store
