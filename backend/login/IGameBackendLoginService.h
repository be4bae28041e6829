#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/login/BackendLoginType.h"
#include "backend/login/IAccountLinkConflict.h"
#include "backend/login/IAccountLinkResult.h"
#include "backend/login/ILoginResult.h"
#include "base/Event.h"
#include "base/async/Task.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The game's login, whatever the backend: logs in through configured controllers, links and
// unlinks identities, reports conflicts and merges accounts. Every failure comes back in the
// result, never as a throw. Main thread only.
class IGameBackendLoginService : public virtual ICoreService {
public:
    using LoginResultPtr = std::shared_ptr<ILoginResult>;
    using AccountLinkResultPtr = std::shared_ptr<IAccountLinkResult>;
    using LoginEvent = Event<const LoginResultPtr&>;
    using AccountLinkConflictCallback = std::function<void(const std::shared_ptr<IAccountLinkConflict>& conflict)>;
    using AccountLinkConflictResolvedCallback =
        std::function<void(const std::shared_ptr<IAccountLinkConflictResolutionStatus>& status)>;

    // Whether the automatic choice may try the default controller once before it is linked.
    virtual bool UseDefaultControllerBeforeAnonymous() const = 0;
    virtual void SetUseDefaultControllerBeforeAnonymous(bool value) = 0;
    // Empty when there is no anonymous definition.
    virtual std::string AnonymousLoginControllerKey() const = 0;
    // Empty when none is configured.
    virtual std::string DefaultLoginControllerKey() const = 0;
    // The key of the last login started; empty before the first.
    virtual std::string CurrentLoginControllerKey() const = 0;
    // The last result of a login request; null before the first one ended.
    virtual LoginResultPtr LastLoginResult() const = 0;
    // Raised after a login that ran through a controller.
    virtual LoginEvent& LoginSucceeded() = 0;
    virtual LoginEvent& LoginFailed() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual bool IsLoggingIn() const = 0;
    virtual bool IsLinking() const = 0;

    // The automatic choice of controller, then the login.
    virtual Task<LoginResultPtr> LogInAsync() = 0;
    virtual Task<LoginResultPtr> LogInAsync(const std::string& loginControllerKey) = 0;
    // Links the default controller's identity, or the one of the key. A conflict goes to
    // accountLinkConflict; the link completes once the conflict is resolved.
    virtual Task<AccountLinkResultPtr> LinkAsync(AccountLinkConflictCallback accountLinkConflict,
                                                 AccountLinkConflictResolvedCallback accountLinkConflictResolved) = 0;
    virtual Task<AccountLinkResultPtr> LinkAsync(const std::string& loginControllerKey,
                                                 AccountLinkConflictCallback accountLinkConflict,
                                                 AccountLinkConflictResolvedCallback accountLinkConflictResolved) = 0;
    virtual Task<AccountLinkResultPtr> UnlinkAsync() = 0;
    virtual Task<AccountLinkResultPtr> UnlinkAsync(const std::string& loginControllerKey) = 0;
    // The controller's stored linked flag; false for an unknown key.
    virtual bool IsLinked(const std::string& loginControllerKey) = 0;
    // True when the backend merged fromAccount into toAccount.
    virtual Task<bool> MergeAccount(const std::string& fromAccount, const std::string& toAccount,
                                    const std::string& controllerName, BackendLoginType loginType) = 0;
    // Stores the controller's linked flag; true when it was saved.
    virtual Task<bool> SetLinkedState(const std::string& loginControllerKey, bool linkedState) = 0;
};

}  // namespace Halvoran::GameBackend
