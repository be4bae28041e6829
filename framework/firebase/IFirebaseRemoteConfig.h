#pragma once

#include <string>

#include "base/Event.h"
#include "base/OrderedMap.h"

namespace Halvoran::Firebase {

// The fetched remote-configuration entries: key -> value.
using RemoteConfigEntries = OrderedMap<std::string, std::string>;

// What Firebase Remote Config offers, both as the platform's object and as the framework
// service. Events are raised on the main thread.
class IFirebaseRemoteConfigAccess {
public:
    virtual ~IFirebaseRemoteConfigAccess() = default;

    virtual Event<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
    virtual Event<const RemoteConfigEntries&>& RemoteConfigLoadingSucceeded() = 0;
    virtual Event<>& RemoteConfigLoadingFailed() = 0;
    virtual bool IsRemoteConfigInitialized() const = 0;
    // True when the last fetch delivered at least one entry.
    virtual bool IsRemoteConfigLoaded() const = 0;
    virtual const RemoteConfigEntries& RemoteConfig() const = 0;
    virtual void FetchRemoteConfig() = 0;
};

// The platform's Firebase Remote Config, which it starts and stops itself.
// FirebaseRemoteConfigWrapper picks the implementation.
class IFirebaseRemoteConfig : public virtual IFirebaseRemoteConfigAccess {
public:
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

}  // namespace Halvoran::Firebase
