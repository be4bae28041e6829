#pragma once

#include "framework/services/CoreService.h"

namespace Halvoran::Data {

// The player-data service (Core::Data), an asynchronous framework service.
class IDataService : public virtual IAsyncCoreService {};

}  // namespace Halvoran::Data
