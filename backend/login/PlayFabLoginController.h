#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/login/AccountLinkConflict.h"
#include "backend/login/AccountLinkResult.h"
#include "backend/login/BackendLoginType.h"
#include "backend/login/IGameBackendLoginService.h"
#include "backend/login/LoginResult.h"
#include "base/LifetimeGuard.h"
#include "base/async/Task.h"
#include "framework/properties/SmartProperty.h"
#include "platform/playfab/PlayFabAuthenticationContext.h"
#include "server/api/ClientModels.h"
#include "server/api/PlayFabError.h"

namespace Halvoran::Data {
class IDataService;
}

namespace Halvoran::PlayFab {

class PlayFabLoginService;

// The base of every login controller: one kind of identity on PlayFab. The base owns what is
// the same for every kind - one login, link and unlink at a time with later callers joined to
// the running one, the per-device linked flag, the device-id link after a login and the link
// conflicts; a derived class only says how PlayFab logs in, links and unlinks its identity.
//
// The login service makes controllers by type name through their registered factory and then
// gives them their definition with Configure; tests may pass it to the constructor instead.
// Derived classes inherit the constructors (using PlayFabLoginController::PlayFabLoginController).
// Main thread only.
class PlayFabLoginController : public std::enable_shared_from_this<PlayFabLoginController> {
public:
    using LoginResultPtr = std::shared_ptr<Halvoran::PlayFab::LoginResult>;
    using AccountLinkResultPtr = std::shared_ptr<AccountLinkResult>;
    using PlayFabLoginResultPtr = std::shared_ptr<const ::PlayFab::ClientModels::LoginResult>;
    using AuthenticationContextPtr = std::shared_ptr<::PlayFab::PlayFabAuthenticationContext>;
    // The derived classes hand PlayFab's answers to exactly one of these.
    using LoginResultCallback = std::function<void(const ::PlayFab::ClientModels::LoginResult& result)>;
    // PlayFab's link and unlink results carry nothing the base reads.
    using LinkResultCallback = std::function<void()>;
    using ErrorCallback = std::function<void(const ::PlayFab::PlayFabError& error)>;
    using AccountLinkConflictCallback = GameBackend::IGameBackendLoginService::AccountLinkConflictCallback;
    using AccountLinkConflictResolvedCallback = GameBackend::IGameBackendLoginService::AccountLinkConflictResolvedCallback;

    // The controller's collaborators, given by the login service that makes it.
    struct Environment {
        // Keeps the linked and one-time-check flags; none: they read as unset and are not stored.
        std::shared_ptr<Data::IDataService> dataService;
        // The service that made the controller; held weakly, as it owns the controller.
        std::weak_ptr<PlayFabLoginService> loginService;
    };

    explicit PlayFabLoginController(
        std::optional<::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams> getPlayerCombinedInfoRequestParams = {},
        bool loginToAuthenticationService = true, std::string name = {});
    virtual ~PlayFabLoginController();
    PlayFabLoginController(const PlayFabLoginController&) = delete;
    PlayFabLoginController& operator=(const PlayFabLoginController&) = delete;

    // The definition's values; the service calls it once, right after making the controller.
    void Configure(std::optional<::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams> getPlayerCombinedInfoRequestParams,
                   bool loginToAuthenticationService, std::string name);
    void SetEnvironment(Environment environment) { environment_ = std::move(environment); }

    // --- what a kind of identity says about itself, in slot order ---
    virtual GameBackend::BackendLoginType ControllerBackendLoginType() const = 0;
    virtual std::string PlatformUserId() const = 0;
    // Its enumeration name is the controller's name in log texts.
    virtual ::PlayFab::ClientModels::LoginIdentityProvider LoginIdentityProvider() const = 0;
    virtual bool IsAvailableToUse() const = 0;
    // customAuthenticationContext: null for the normal login, else a separate context.
    virtual void Login(AuthenticationContextPtr customAuthenticationContext, LoginResultCallback resultCallback,
                       ErrorCallback errorCallback) = 0;
    // force takes the identity over from another account.
    virtual void Link(bool force, LinkResultCallback resultCallback, ErrorCallback errorCallback) = 0;
    virtual void Unlink(LinkResultCallback resultCallback, ErrorCallback errorCallback) = 0;
    virtual std::string GetIsLinkedPropertyKey() const = 0;
    virtual bool IsPlatformUserIdValid(const std::string& userId) const;

    // --- requests ---
    // The normal login with the automatic device-id link: Login(nullptr, true).
    Task<LoginResultPtr> Login();
    // A call while a login runs joins it (its arguments are then not used).
    Task<LoginResultPtr> Login(AuthenticationContextPtr customAuthenticationContext, bool autoLinkState);
    // Completes after a conflict is resolved; a second link while one runs fails at once.
    Task<AccountLinkResultPtr> LinkAccount(AccountLinkConflictCallback conflictCallback,
                                           AccountLinkConflictResolvedCallback conflictResolvedCallback);
    Task<AccountLinkResultPtr> UnlinkAccount();
    // Stores the flag; true when it was saved.
    Task<bool> SetLinkedState(bool linkedState);
    Task<bool> SetOneTimeCheckState();
    std::shared_ptr<SmartProperty<bool>> GetIsOneTimeCheckedProperty();

    // --- state ---
    bool IsLinked();
    // The last successful login; null before one.
    const PlayFabLoginResultPtr& LoginResult() const { return loginResult_; }
    bool IsLoggedIn() const { return isLoggedIn_; }
    bool IsLoggingIn() const { return isLoggingIn_; }
    bool IsLinking() const { return isLinking_; }
    bool IsUnlinking() const { return isUnlinking_; }
    const std::string& Name() const { return name_; }
    bool LoginToAuthenticationService() const { return loginToAuthenticationService_; }
    const std::optional<::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams>& GetPlayerCombinedInfoRequestParams() const {
        return getPlayerCombinedInfoRequestParams_;
    }
    // The conflict waiting for resolution; null when none.
    const std::shared_ptr<AccountLinkConflict>& PendingAccountLinkConflict() const { return pendingAccountLinkConflict_; }
    // The provider's name as log texts write it ("AndroidDevice").
    std::string LoginIdentityProviderName() const;

    // PlayFab's codes for which a retry may help.
    static bool RetryWorthCode(::PlayFab::PlayFabErrorCode errorCode);

protected:
    void SetIsLoggedIn(bool value) { isLoggedIn_ = value; }
    void SetIsLoggingIn(bool value) { isLoggingIn_ = value; }
    void SetIsLinking(bool value) { isLinking_ = value; }
    void SetIsUnlinking(bool value) { isUnlinking_ = value; }

    const std::shared_ptr<Data::IDataService>& DataService() const { return environment_.dataService; }
    std::shared_ptr<PlayFabLoginService> LoginService() const;
    // The default local container's bool under the key, created false; null without a data service.
    std::shared_ptr<SmartProperty<bool>> LocalFlag(const std::string& key) const;
    // Writes the flag and saves it under its key; done (when given) gets whether it was saved.
    void StoreFlag(const std::shared_ptr<SmartProperty<bool>>& property, const std::string& key, bool value,
                   std::function<void(bool saved)> done) const;

private:
    friend class AccountLinkConflict;

    std::shared_ptr<SmartProperty<bool>> IsLinkedProperty();
    void SetLinkedFlag(bool value, std::function<void(bool saved)> done);
    void CompleteLogin(const ::PlayFab::ClientModels::LoginResult& result, bool autoLinkState);
    void FinishLogin(PlayFabLoginResultPtr result);
    void OnLinkError(const ::PlayFab::PlayFabError& error);
    void FinishLink(AccountLinkResultPtr result);
    void FinishLinkSuccessfully();
    void FailLink(const ::PlayFab::PlayFabError& error);
    // Reporting a resolution of the pending conflict (nothing when none is pending).
    void ReportResolved(bool success, bool restart);
    // The four resolutions behind the conflict's actions.
    void ResolveUseCurrentAccount();
    void ResolveUseAlternativeAccount();
    void ResolveFail();
    void ResolveExternally();

    PlayFabLoginResultPtr loginResult_;
    std::shared_ptr<SmartProperty<bool>> isLinkedProperty_;
    std::string linkedPropertyNameCache_;
    std::shared_ptr<SmartProperty<bool>> isOneTimeCheckedProperty_;
    std::shared_ptr<TaskCompletionSource<LoginResultPtr>> loginCompletionSource_;
    std::shared_ptr<TaskCompletionSource<AccountLinkResultPtr>> linkCompletionSource_;
    std::shared_ptr<TaskCompletionSource<AccountLinkResultPtr>> unlinkCompletionSource_;
    std::shared_ptr<AccountLinkConflict> pendingAccountLinkConflict_;
    AccountLinkConflictCallback linkConflictCallback_;
    AccountLinkConflictResolvedCallback linkConflictResolvedCallback_;
    std::optional<::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams> getPlayerCombinedInfoRequestParams_;
    std::string name_;
    bool loginToAuthenticationService_ = true;
    bool isLoggedIn_ = false;
    bool isLoggingIn_ = false;
    bool isLinking_ = false;
    bool isUnlinking_ = false;
    Environment environment_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::PlayFab
