#pragma once

#include <string>

#include "base/OrderedMap.h"
#include "base/text/Format.h"

namespace Halvoran::Firebase {

// An analytics event's parameters: name -> value (text, number or bool).
using FirebaseEventParameters = OrderedMap<std::string, Text::FormatArg>;

// What Firebase analytics offers, both as the platform's object and as the framework service.
class IFirebaseAnalytics {
public:
    virtual ~IFirebaseAnalytics() = default;

    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const FirebaseEventParameters& parameters) = 0;
    // Sends the event only the first time on this device.
    virtual void LogEventOnce(const std::string& eventName) = 0;
    virtual void SetConsent(bool hasConsent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserPropertyString(const std::string& name, const std::string& propertyString) = 0;
    virtual std::string AppInstanceId() const = 0;
    virtual void SetAppInstanceId(std::string appInstanceId) = 0;
};

// The platform's Firebase analytics, which it starts and stops itself. FirebaseWrapper picks the
// implementation.
class IFirebase : public virtual IFirebaseAnalytics {
public:
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

}  // namespace Halvoran::Firebase
