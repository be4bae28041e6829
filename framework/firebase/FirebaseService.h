#pragma once

#include <memory>
#include <string>

#include "framework/firebase/IFirebase.h"
#include "framework/firebase/IFirebaseService.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Firebase {

// Forwards every operation to the platform's IFirebase (FirebaseWrapper), which is created when
// the service is first used and survives framework restarts.
class FirebaseService : public CoreService, public IFirebaseService {
public:
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const FirebaseEventParameters& parameters) override;
    void LogEventOnce(const std::string& eventName) override;
    void SetConsent(bool hasConsent) override;
    void SetUserId(const std::string& userId) override;
    void SetUserPropertyString(const std::string& name, const std::string& propertyString) override;
    std::string AppInstanceId() const override;
    void SetAppInstanceId(std::string appInstanceId) override;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    static IFirebase& Platform();
};

}  // namespace Halvoran::Firebase
