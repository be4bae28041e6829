#pragma once

#include <string>

#include "base/Event.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameServices {

// The player's sign-in to the platform's game services (Google Play Games on Android): the
// login controllers, the backend service and the settings screen ask it whether the player is
// signed in and who they are. The outcome of a sign-in arrives through the two events.
class IGameServicesService : public virtual ICoreService {
public:
    virtual Event<>& LogInSuccessful() = 0;
    virtual Event<>& LogInFailed() = 0;
    // Starts an interactive sign-in; its outcome is one of the two events.
    virtual void LogIn() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual std::string PlayerID() const = 0;
};

}  // namespace Halvoran::GameServices
