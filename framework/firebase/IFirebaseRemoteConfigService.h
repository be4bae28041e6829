#pragma once

#include "framework/firebase/IFirebaseRemoteConfig.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Firebase {

// The Firebase Remote Config service: the platform's IFirebaseRemoteConfig behind the service
// model (its start is the service's).
class IFirebaseRemoteConfigService : public virtual ICoreService, public virtual IFirebaseRemoteConfigAccess {};

}  // namespace Halvoran::Firebase
