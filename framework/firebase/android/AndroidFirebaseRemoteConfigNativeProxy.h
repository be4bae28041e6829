#pragma once

#include <memory>

#include "platform/android/JavaProxy.h"

namespace Halvoran::Firebase::Android {

class AndroidFirebaseRemoteConfig;

// The listener the native Remote Config plug-in calls, on a thread of its own. Each report is
// handed to the main-thread dispatcher unchanged and reaches the handler at the next pump, so
// events and the configuration patch they lead to always run on the main thread. A report that
// arrives after the handler is gone is dropped.
class AndroidFirebaseRemoteConfigNativeProxy : public ::Android::JavaProxy {
public:
    static constexpr const char* ListenerInterfaceName = "com.halvoran.firebase.remoteconfig.RemoteConfigListener";

    explicit AndroidFirebaseRemoteConfigNativeProxy(std::weak_ptr<AndroidFirebaseRemoteConfig> handler);

    // The reports, as the plug-in names them.
    void InitializeSucceeded() const;
    void FetchSucceeded() const;
    void FetchFailed() const;

    const std::weak_ptr<AndroidFirebaseRemoteConfig>& Handler() const { return handler_; }

private:
    template <typename Report>
    void PostToHandler(Report report) const;

    std::weak_ptr<AndroidFirebaseRemoteConfig> handler_;
};

}  // namespace Halvoran::Firebase::Android
