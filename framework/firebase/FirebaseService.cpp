/*
 * Hands every analytics call and the service's start and stop to the platform object, keeping
 * nothing itself. Each call looks the object up again, so the first one may create it.
 */
#include "framework/firebase/FirebaseService.h"

#include "framework/firebase/FirebaseWrapper.h"

namespace Halvoran::Firebase {

// Raises the wrapper's error when there is no implementation, so any forwarded call can fail that
// way. The reference stays valid while the wrapper keeps the object.
IFirebase& FirebaseService::Platform() { return *FirebaseWrapper::Firebase(); }

// Start and stop act on the shared object itself, so they also affect other code that uses it.
void FirebaseService::OnInitialize() { Platform().Initialize(); }
void FirebaseService::OnDeinitialize() { Platform().Deinitialize(); }

void FirebaseService::LogEvent(const std::string& eventName) { Platform().LogEvent(eventName); }
void FirebaseService::LogEvent(const std::string& eventName, const FirebaseEventParameters& parameters) {
    Platform().LogEvent(eventName, parameters);
}
void FirebaseService::LogEventOnce(const std::string& eventName) { Platform().LogEventOnce(eventName); }
void FirebaseService::SetConsent(bool hasConsent) { Platform().SetConsent(hasConsent); }
void FirebaseService::SetUserId(const std::string& userId) { Platform().SetUserId(userId); }
void FirebaseService::SetUserPropertyString(const std::string& name, const std::string& propertyString) {
    Platform().SetUserPropertyString(name, propertyString);
}
std::string FirebaseService::AppInstanceId() const { return Platform().AppInstanceId(); }
void FirebaseService::SetAppInstanceId(std::string appInstanceId) { Platform().SetAppInstanceId(std::move(appInstanceId)); }

}  // namespace Halvoran::Firebase
