#pragma once

#include <cstdint>
#include <string>

#include "framework/services/CoreService.h"

namespace Halvoran::Firebase {

// Crash reporting: keys and messages attached to the next report, handled exceptions, and the
// collection switch (which follows the player's Analytics consent). Main thread only.
class IFirebaseCrashlyticsService : public virtual ICoreService {
public:
    virtual void SetCustomKey(const std::string& name, const std::string& value) = 0;
    virtual void SetCustomKey(const std::string& name, std::int32_t value) = 0;
    virtual void SetCustomKey(const std::string& name, float value) = 0;
    virtual void SetCustomKey(const std::string& name, bool value) = 0;
    virtual void LogMessage(const std::string& message) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogException(const std::string& exception) = 0;
    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
    // While forced, collection stays off whatever the consent or a caller asks; lifting the force
    // brings back what the Analytics consent says.
    virtual void ForceCollectionDisabled(bool forced) = 0;

    void SetCustomKey(const std::string& name, const char* value) { SetCustomKey(name, std::string(value)); }
};

}  // namespace Halvoran::Firebase
