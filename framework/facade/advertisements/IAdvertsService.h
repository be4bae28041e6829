#pragma once

#include "framework/services/CoreService.h"

namespace Halvoran::Advertisements {

// The advertising service (Core::Adverts).
class IAdvertsService : public virtual ICoreService {};

}  // namespace Halvoran::Advertisements
