#pragma once

#include <any>
#include <memory>
#include <string>

#include "backend/login/BackendLoginType.h"
#include "base/async/Task.h"

namespace Halvoran::GameBackend {

// One account's profile, fetched so that the player can choose between two accounts.
class IPlayerProfileLoginResult {
public:
    virtual ~IPlayerProfileLoginResult() = default;

    // Empty when the account has no profile (or the fetch failed).
    virtual const std::string& DisplayName() const = 0;
    // The backend's profile record; empty when there is none.
    virtual std::any GameBackendPlayerProfile() const = 0;
    // The backend's login result the profile came with; empty when there is none.
    virtual std::any GameBackendLoginResult() const = 0;
};

// How a link conflict ended: reported once, through the callback given with the link.
class IAccountLinkConflictResolutionStatus {
public:
    virtual ~IAccountLinkConflictResolutionStatus() = default;

    // The player chose the other account: the framework is to restart and log in again.
    virtual bool IsCoreRestartRequired() const = 0;
    virtual bool IsSuccessful() const = 0;
};

// A link met an identity that another account holds. The game answers by calling exactly one
// of the four resolutions; the link that raised the conflict completes after it.
class IAccountLinkConflict {
public:
    using PlayerProfileTask = Task<std::shared_ptr<IPlayerProfileLoginResult>>;

    virtual ~IAccountLinkConflict() = default;

    virtual bool IsResolved() const = 0;
    // Moves the identity to the account logged in now.
    virtual void UseCurrentAccount() = 0;
    // Keeps the identity where it is: after a restart the login goes to the other account.
    virtual void UseAlternativeAccount() = 0;
    // Ends the link as failed.
    virtual void FailConflictResolution() = 0;
    // The caller settled the conflict itself (a merge): the link ends as successful.
    virtual void MarkConflictResolved() = 0;
    virtual PlayerProfileTask GetCurrentPlayerProfileAsync() = 0;
    virtual PlayerProfileTask GetAlternativePlayerProfileAsync() = 0;
    virtual const std::string& ControllerName() const = 0;
    virtual BackendLoginType ControllerLoginType() const = 0;
};

}  // namespace Halvoran::GameBackend
