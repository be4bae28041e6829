#pragma once

#include "framework/firebase/IFirebase.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Firebase {

// The Firebase analytics service: the platform's IFirebase behind the service model (its start
// is the service's).
class IFirebaseService : public virtual ICoreService, public virtual IFirebaseAnalytics {};

}  // namespace Halvoran::Firebase
