/*
 * Carries the native plug-in's reports over to AndroidFirebaseRemoteConfig. Each report method
 * wraps one handler call in a lambda, and PostToHandler queues it for the main thread.
 */
#include "framework/firebase/android/AndroidFirebaseRemoteConfigNativeProxy.h"

#include "framework/firebase/android/AndroidFirebaseRemoteConfig.h"
#include "framework/utility/ThreadUtility.h"

namespace Halvoran::Firebase::Android {

AndroidFirebaseRemoteConfigNativeProxy::AndroidFirebaseRemoteConfigNativeProxy(
    std::weak_ptr<AndroidFirebaseRemoteConfig> handler)
    : JavaProxy(ListenerInterfaceName), handler_(std::move(handler)) {
    // These texts are the method names the Java side calls; renaming a C++ method does not change
    // them.
    Implement("InitializeSucceeded", [this](const ::Android::JavaArgs&) { InitializeSucceeded(); });
    Implement("FetchSucceeded", [this](const ::Android::JavaArgs&) { FetchSucceeded(); });
    Implement("FetchFailed", [this](const ::Android::JavaArgs&) { FetchFailed(); });
}

template <typename Report>
void AndroidFirebaseRemoteConfigNativeProxy::PostToHandler(Report report) const {
    // The weak pointer is copied into the queued call, which therefore does not use the proxy
    // itself.
    Utility::ThreadUtility::ExecuteOnMainThread([handler = handler_, report] {
        // Locking only when the call runs keeps the handler alive until its report has finished.
        if (auto alive = handler.lock()) report(*alive);
    });
}

void AndroidFirebaseRemoteConfigNativeProxy::InitializeSucceeded() const {
    PostToHandler([](AndroidFirebaseRemoteConfig& handler) { handler.OnFirebaseRemoteConfigInitializedSuccessful(); });
}

void AndroidFirebaseRemoteConfigNativeProxy::FetchSucceeded() const {
    PostToHandler([](AndroidFirebaseRemoteConfig& handler) { handler.OnFetchSucceeded(); });
}

void AndroidFirebaseRemoteConfigNativeProxy::FetchFailed() const {
    PostToHandler([](AndroidFirebaseRemoteConfig& handler) { handler.OnFetchFailed(); });
}

}  // namespace Halvoran::Firebase::Android
