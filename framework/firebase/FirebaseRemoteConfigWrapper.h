#pragma once

#include <memory>

#include "framework/firebase/IFirebaseRemoteConfig.h"

namespace Halvoran::Firebase {

// The platform's Firebase Remote Config object, created on first use and kept for the process
// (framework restarts keep it).
class FirebaseRemoteConfigWrapper {
public:
    static constexpr const char* MissingImplementationError = "No Firebase Remote Config implementation found.";

    // The first registered class that implements IFirebaseRemoteConfig, made on first use; none
    // is an InvalidOperationException with MissingImplementationError.
    static std::shared_ptr<IFirebaseRemoteConfig> FirebaseRemoteConfig();
    // Replaces the kept object; an empty one makes the next use create it again.
    static void SetFirebaseRemoteConfig(std::shared_ptr<IFirebaseRemoteConfig> remoteConfig);
};

}  // namespace Halvoran::Firebase
