/*
 * Runs one PlayFab identity's login, link and unlink as tasks on top of the callback-style virtual
 * calls that derived classes supply. Each running request has its own completion source in a
 * member. A callback keeps a copy of that source and acts only while the member still holds it, so
 * an answer for an ended request changes nothing. A login may go on to link the device id through
 * the anonymous controller, and a link may stop at a conflict until one of four resolutions ends
 * it. The linked flag is a stored property whose key comes from the derived class, and a request
 * waits for its saving but ignores whether it succeeded.
 */
#include "backend/login/PlayFabLoginController.h"

#include <utility>

#include "backend/login/AccountLinkConflictResolutionStatus.h"
#include "backend/login/PlayFabLoginService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/logging/Log.h"

namespace Halvoran::PlayFab {

using ::PlayFab::PlayFabError;
using ::PlayFab::PlayFabErrorCode;
namespace ClientModels = ::PlayFab::ClientModels;

namespace {

// The controller's name completes the key: a controller named "DeviceId" keeps its flag under
// "PlayFabLoginController_OneTimeCheck_DeviceId".
constexpr const char* OneTimeCheckPropertyKeyPrefix = "PlayFabLoginController_OneTimeCheck_";

// Both codes say that the identity already belongs to another PlayFab account, which the player
// can settle by choosing an account. OnLinkError ends the link on every other error.
bool IsLinkConflict(const PlayFabError& error) {
    return error.Error == PlayFabErrorCode::LinkedAccountAlreadyClaimed ||
           error.Error == PlayFabErrorCode::LinkedIdentifierAlreadyClaimed;
}

// Whether the account of the login already has a device id; a missing part counts as none.
bool HasAndroidDeviceId(const ClientModels::LoginResult& result) {
    return result.InfoResultPayload && result.InfoResultPayload->AccountInfo &&
           result.InfoResultPayload->AccountInfo->AndroidDeviceInfo;
}

}  // namespace

PlayFabLoginController::PlayFabLoginController(
    std::optional<ClientModels::GetPlayerCombinedInfoRequestParams> getPlayerCombinedInfoRequestParams,
    bool loginToAuthenticationService, std::string name)
    : getPlayerCombinedInfoRequestParams_(std::move(getPlayerCombinedInfoRequestParams)),
      name_(std::move(name)),
      loginToAuthenticationService_(loginToAuthenticationService) {}

PlayFabLoginController::~PlayFabLoginController() = default;

// Replaces all three values. It has to run before the one-time-check property is first read,
// because that property is looked up by name and then kept.
void PlayFabLoginController::Configure(
    std::optional<ClientModels::GetPlayerCombinedInfoRequestParams> getPlayerCombinedInfoRequestParams,
    bool loginToAuthenticationService, std::string name) {
    getPlayerCombinedInfoRequestParams_ = std::move(getPlayerCombinedInfoRequestParams);
    loginToAuthenticationService_ = loginToAuthenticationService;
    name_ = std::move(name);
}

// Accepts every id, the empty one included; a kind of identity with stricter ids overrides it.
bool PlayFabLoginController::IsPlatformUserIdValid(const std::string&) const { return true; }

std::string PlayFabLoginController::LoginIdentityProviderName() const {
    return std::string(ClientModels::LoginIdentityProviderName(LoginIdentityProvider()));
}

// Only classifies the code; waiting and trying again is left to the caller. The listed codes stand
// for passing conditions such as load, rate limits and concurrent edits, and anything else, a link
// conflict for example, gives false.
bool PlayFabLoginController::RetryWorthCode(PlayFabErrorCode errorCode) {
    switch (static_cast<std::int32_t>(errorCode)) {
        case 1123:  // ServiceUnavailable
        case 1127:  // DownstreamServiceUnavailable
        case 1131:  // InvalidAPIEndpoint
        case 1133:  // ConcurrentEditError
        case 1199:  // APIClientRequestRateLimitExceeded
        case 1214:  // OverLimit
        case 1287:  // DataUpdateRateExceeded
        case 1342:  // APIConcurrentRequestLimitExceeded
            return true;
        default: return false;
    }
}

// --- collaborators and stored flags ---

std::shared_ptr<PlayFabLoginService> PlayFabLoginController::LoginService() const {
    // Gives null once the service is gone or when none was set, so callers must check the result.
    return environment_.loginService.lock();
}

std::shared_ptr<SmartProperty<bool>> PlayFabLoginController::LocalFlag(const std::string& key) const {
    const auto data = DataService();
    if (!data) return nullptr;
    return data->GetProperty<bool>(key, false, data->DefaultLocalContainerKey());
}

void PlayFabLoginController::StoreFlag(const std::shared_ptr<SmartProperty<bool>>& property, const std::string& key,
                                       bool value, std::function<void(bool saved)> done) const {
    const auto data = DataService();
    // Without a property or a data service the value is not written, and done runs with false
    // before this method returns. Callers must therefore have their own state ready before they
    // call.
    if (!property || !data) {
        if (done) done(false);
        return;
    }
    // The value is set before the save starts, so IsLinked already sees it while the save is
    // running. A failed save is reported through done but does not put the old value back.
    property->SetValue(value);
    data->SaveProperty(key, lifetime_.Guard([done = std::move(done)](const std::string&, bool saved) {
        if (done) done(saved);
    }));
}

std::shared_ptr<SmartProperty<bool>> PlayFabLoginController::IsLinkedProperty() {
    // The key is asked for again on each call because it can depend on the current user: when it
    // changes from one user's key to another's, the cached property is dropped. A null property is
    // also looked up again, so a data service that arrives later is picked up.
    const std::string key = GetIsLinkedPropertyKey();
    // A change of platform user switches to that user's flag.
    if (!isLinkedProperty_ || key != linkedPropertyNameCache_) {
        isLinkedProperty_ = LocalFlag(key);
        linkedPropertyNameCache_ = key;
    }
    return isLinkedProperty_;
}

bool PlayFabLoginController::IsLinked() {
    const auto property = IsLinkedProperty();
    return property && property->Value();
}

void PlayFabLoginController::SetLinkedFlag(bool value, std::function<void(bool saved)> done) {
    // This call must come first: it brings linkedPropertyNameCache_ up to date, and the next line
    // saves under that key. In the other order, a change of user would save under the previous
    // user's key.
    const auto property = IsLinkedProperty();
    StoreFlag(property, linkedPropertyNameCache_, value, std::move(done));
}

// Without a data service the returned task is already complete, with false.
Task<bool> PlayFabLoginController::SetLinkedState(bool linkedState) {
    auto source = std::make_shared<TaskCompletionSource<bool>>();
    SetLinkedFlag(linkedState, [source](bool saved) { source->TrySetResult(saved); });
    return source->GetTask();
}

std::shared_ptr<SmartProperty<bool>> PlayFabLoginController::GetIsOneTimeCheckedProperty() {
    // Unlike the linked property, this one is not checked against its key again, as the key
    // depends only on the controller's name.
    if (!isOneTimeCheckedProperty_) isOneTimeCheckedProperty_ = LocalFlag(OneTimeCheckPropertyKeyPrefix + name_);
    return isOneTimeCheckedProperty_;
}

Task<bool> PlayFabLoginController::SetOneTimeCheckState() {
    auto source = std::make_shared<TaskCompletionSource<bool>>();
    StoreFlag(GetIsOneTimeCheckedProperty(), OneTimeCheckPropertyKeyPrefix + name_, true,
              [source](bool saved) { source->TrySetResult(saved); });
    return source->GetTask();
}

// --- login ---

Task<PlayFabLoginController::LoginResultPtr> PlayFabLoginController::Login() { return Login(nullptr, true); }

Task<PlayFabLoginController::LoginResultPtr> PlayFabLoginController::Login(AuthenticationContextPtr customAuthenticationContext,
                                                                           bool autoLinkState) {
    // Both conditions are needed: a derived class can raise isLoggingIn_ through SetIsLoggingIn,
    // and then there is no task to join.
    if (isLoggingIn_ && loginCompletionSource_) return loginCompletionSource_->GetTask();
    isLoggingIn_ = true;
    auto source = std::make_shared<TaskCompletionSource<LoginResultPtr>>();
    // The source is stored before the derived Login is called, since that call may answer before
    // it returns and the callbacks compare against this member.
    loginCompletionSource_ = source;
    // Only the first answer for this login counts.
    Login(
        std::move(customAuthenticationContext),
        lifetime_.Guard([this, source, autoLinkState](const ClientModels::LoginResult& result) {
            if (loginCompletionSource_ == source) CompleteLogin(result, autoLinkState);
        }),
        lifetime_.Guard([this, source](const PlayFabError& error) {
            if (loginCompletionSource_ != source) return;
            // A failed login leaves isLoggedIn_ and loginResult_ as an earlier login set them.
            auto failed = std::make_shared<Halvoran::PlayFab::LoginResult>();
            failed->SetPlayFabLoginError(error);
            // The login is closed before the task completes, so code that runs on completion can
            // start a new login instead of joining this one.
            loginCompletionSource_.reset();
            isLoggingIn_ = false;
            source->TrySetResult(std::move(failed));
        }));
    // The local source is used because the member is already empty if the answer came during the
    // call above.
    return source->GetTask();
}

void PlayFabLoginController::CompleteLogin(const ClientModels::LoginResult& result, bool autoLinkState) {
    // The answer is only lent to the callback, while the device-id link below may finish much
    // later, so a shared copy is kept.
    auto shared = std::make_shared<const ClientModels::LoginResult>(result);
    // Without autoLinkState neither the linked flag nor the device id is touched; the login just
    // ends.
    if (!autoLinkState) {
        FinishLogin(std::move(shared));
        return;
    }
    // The login does not wait for this save.
    SetLinkedFlag(true, {});
    const auto service = LoginService();
    const auto anonymous = service ? service->AnonymousLoginController() : nullptr;
    // The device id is not linked when there is no anonymous controller, when this controller is
    // the anonymous one, or when the account already shows an Android device. If the login answer
    // carries no account info, the link is tried even for an account that has a device. A non-null
    // anonymous implies a non-null service, so the second test can use service.
    if (!anonymous || name_ == service->AnonymousLoginControllerKey() || HasAndroidDeviceId(result)) {
        FinishLogin(std::move(shared));
        return;
    }
    // The account gets this device's id, so that the device can log in to it anonymously too;
    // either answer lets the login go on.
    const auto source = loginCompletionSource_;
    auto finish = [this, source, shared] {
        if (loginCompletionSource_ == source) FinishLogin(shared);
    };
    // This calls the anonymous controller's Link directly rather than LinkAccount, so a conflict
    // there is just an error that lets the login finish. The guards belong to this controller,
    // because finish works on its members.
    anonymous->Link(false, lifetime_.Guard(finish), lifetime_.Guard([finish](const PlayFabError&) { finish(); }));
}

void PlayFabLoginController::FinishLogin(PlayFabLoginResultPtr result) {
    // The result and the flags are set before the task completes, so whoever waits on it finds
    // LoginResult() and IsLoggedIn() up to date.
    loginResult_ = result;
    isLoggedIn_ = true;
    isLoggingIn_ = false;
    auto succeeded = std::make_shared<Halvoran::PlayFab::LoginResult>();
    succeeded->SetIsSuccessful(true);
    succeeded->SetPlayFabLoginResult(std::move(result));
    const auto source = std::move(loginCompletionSource_);
    loginCompletionSource_.reset();
    if (source) source->TrySetResult(std::move(succeeded));
}

// --- link ---

Task<PlayFabLoginController::AccountLinkResultPtr> PlayFabLoginController::LinkAccount(
    AccountLinkConflictCallback conflictCallback, AccountLinkConflictResolvedCallback conflictResolvedCallback) {
    Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}'.", LoginIdentityProviderName());
    // A second link does not join the first, unlike login and unlink. It returns before any member
    // is changed, so the running link keeps its own callbacks.
    if (isLinking_) {
        const std::string text =
            "PlayFab Login Controller Linking already in progress. Failing link request as two link requests cannot be "
            "started at the same time.";
        Log::Warning(text);
        PlayFabError error;
        error.Error = PlayFabErrorCode::Success;
        error.ErrorMessage = text;
        auto failed = std::make_shared<AccountLinkResult>();
        failed->SetPlayFabLinkError(std::move(error));
        return Task<AccountLinkResultPtr>::FromResult(std::move(failed));
    }
    isLinking_ = true;
    auto source = std::make_shared<TaskCompletionSource<AccountLinkResultPtr>>();
    // As with the login, everything the callbacks read is in place before Link is called, in case
    // it answers at once.
    linkCompletionSource_ = source;
    linkConflictCallback_ = std::move(conflictCallback);
    linkConflictResolvedCallback_ = std::move(conflictResolvedCallback);
    // The first attempt does not force, so an identity held by another account comes back as a
    // conflict instead of being taken over.
    Link(
        false,
        lifetime_.Guard([this, source] {
            if (linkCompletionSource_ != source) return;
            // The link counts as successful even when the flag could not be saved. The inner
            // callback needs no guard of its own, as StoreFlag either calls it at once or wraps
            // it.
            SetLinkedFlag(true, [this, source](bool) {
                if (linkCompletionSource_ == source) FinishLinkSuccessfully();
            });
        }),
        lifetime_.Guard([this, source](const PlayFabError& error) {
            if (linkCompletionSource_ == source) OnLinkError(error);
        }));
    return source->GetTask();
}

// Handles the errors of both the first attempt and the forced one, so a forced link that meets a
// conflict again raises a new one. While a conflict waits, the link stays open: isLinking_ remains
// true and the caller's task is pending.
void PlayFabLoginController::OnLinkError(const PlayFabError& error) {
    if (!IsLinkConflict(error)) {
        FailLink(error);
        return;
    }
    auto conflict = std::make_shared<AccountLinkConflict>();
    // Yields null if no shared_ptr owns the controller, where shared_from_this would throw.
    conflict->SetAlternativePlayLoginController(weak_from_this().lock());
    conflict->SetControllerName(name_);
    conflict->SetControllerLoginType(ControllerBackendLoginType());
    // Each action works only on the link that raised the conflict.
    const auto source = linkCompletionSource_;
    // Wraps a resolution method so that it runs only while its link is open. For example, if the
    // alternative account was chosen and the link has ended, a later call of the fail action only
    // logs a warning.
    auto action = [this, source](void (PlayFabLoginController::*step)()) {
        return lifetime_.Guard([this, source, step] {
            if (linkCompletionSource_ != source) {
                Log::WarningFormat("PlayFab Login Controller LinkAccount with '{0}' conflict resolved after its link ended. "
                                   "The resolution is ignored.",
                                   LoginIdentityProviderName());
                return;
            }
            (this->*step)();
        });
    };
    conflict->UseCurrentAccountAction = action(&PlayFabLoginController::ResolveUseCurrentAccount);
    conflict->UseAlternativeAccountAction = action(&PlayFabLoginController::ResolveUseAlternativeAccount);
    conflict->FailConflictResolutionAction = action(&PlayFabLoginController::ResolveFail);
    conflict->ExternalConflictResolutionAction = action(&PlayFabLoginController::ResolveExternally);
    // Stored before the callback runs, because the callback may resolve the conflict straight away
    // and ReportResolved does nothing without a pending one.
    pendingAccountLinkConflict_ = conflict;

    if (!linkConflictCallback_) {
        Log::ErrorFormat(
            "Account link conflict occured, but the '{0}' parameter is null. Make sure to pass '{0}' when calling "
            "LinkAccount method.",
            "linkConflictCallback");
        // Nobody can resolve it: the link ends as failed rather than staying open for ever.
        pendingAccountLinkConflict_.reset();
        FailLink(error);
        return;
    }
    Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}' conflict.", LoginIdentityProviderName());
    // A copy is called because a resolution made inside the callback can reach FinishLink, which
    // clears the member while the function is still running. The member is kept, as a forced link
    // may need it for another conflict.
    const auto callback = linkConflictCallback_;
    callback(conflict);
}

void PlayFabLoginController::FailLink(const PlayFabError& error) {
    Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}' failed. Error = '{1}'", LoginIdentityProviderName(),
                     error.GenerateErrorReport());
    auto failed = std::make_shared<AccountLinkResult>();
    failed->SetPlayFabLinkError(error);
    FinishLink(std::move(failed));
}

void PlayFabLoginController::FinishLinkSuccessfully() {
    Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}' success.", LoginIdentityProviderName());
    auto succeeded = std::make_shared<AccountLinkResult>();
    succeeded->SetIsSuccessful(true);
    FinishLink(std::move(succeeded));
}

// Successful and failed links both end here. The state is cleared before the task completes, so
// that code run on completion can start the next link.
void PlayFabLoginController::FinishLink(AccountLinkResultPtr result) {
    isLinking_ = false;
    linkConflictCallback_ = nullptr;
    linkConflictResolvedCallback_ = nullptr;
    const auto source = std::move(linkCompletionSource_);
    linkCompletionSource_.reset();
    if (source) source->TrySetResult(std::move(result));
}

// --- conflict resolutions ---

void PlayFabLoginController::ReportResolved(bool success, bool restart) {
    if (!pendingAccountLinkConflict_) return;
    if (!linkConflictResolvedCallback_) {
        Log::ErrorFormat(
            "Account link conflict occured, but the '{0}' parameter is null. Make sure to pass '{0}'when calling "
            "LinkAccount method.",
            "linkConflictResolvedCallback");
        return;
    }
    Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}' conflict resolved. Success = '{1}', Restart = '{2}'.",
                    LoginIdentityProviderName(), success, restart);
    // The conflict and the callback are taken out of the members before the call, so nothing that
    // happens inside it can report the same resolution twice. The link itself is still open at
    // this point, and a LinkAccount made from the callback is refused.
    pendingAccountLinkConflict_.reset();
    const auto callback = std::move(linkConflictResolvedCallback_);
    linkConflictResolvedCallback_ = nullptr;
    // The current account and the external resolution report success without restart, the
    // alternative account reports success with restart, and the fail action reports neither.
    callback(std::make_shared<AccountLinkConflictResolutionStatus>(success, restart));
}

void PlayFabLoginController::ResolveUseCurrentAccount() {
    Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}' conflict. Use current account.",
                    LoginIdentityProviderName());
    const auto source = linkCompletionSource_;
    // Forcing moves the identity from the other account to the current one. The outcome is
    // reported only after PlayFab has agreed and the flag's save has been answered.
    Link(
        true,
        lifetime_.Guard([this, source] {
            if (linkCompletionSource_ != source) return;
            SetLinkedFlag(true, [this, source](bool) {
                if (linkCompletionSource_ != source) return;
                // Reporting must come before finishing, because FinishLink drops the resolved
                // callback. The other resolutions keep the same order.
                ReportResolved(true, false);
                FinishLinkSuccessfully();
            });
        }),
        lifetime_.Guard([this, source](const PlayFabError& error) {
            if (linkCompletionSource_ == source) OnLinkError(error);
        }));
}

void PlayFabLoginController::ResolveUseAlternativeAccount() {
    Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}' conflict. Use alternative account.",
                    LoginIdentityProviderName());
    const auto source = linkCompletionSource_;
    // Nothing goes to PlayFab: the flag makes the next automatic choice log in to the other account.
    SetLinkedFlag(true, [this, source](bool) {
        if (linkCompletionSource_ != source) return;
        // The link ends as successful although the current account gained nothing; the restart
        // value is what tells the caller that a login to the other account is due.
        ReportResolved(true, true);
        FinishLinkSuccessfully();
    });
}

void PlayFabLoginController::ResolveFail() {
    ReportResolved(false, false);
    PlayFabError error;
    // The caller's task carries this error and text, not the conflict error that PlayFab sent.
    error.Error = PlayFabErrorCode::Unknown;
    error.ErrorMessage = "Resolving conflict resolution failed by user.";
    FailLink(error);
}

// Sends nothing to PlayFab and leaves the linked flag as it is; code that settles the conflict
// itself can set the flag with SetLinkedState.
void PlayFabLoginController::ResolveExternally() {
    ReportResolved(true, false);
    FinishLinkSuccessfully();
}

// --- unlink ---

Task<PlayFabLoginController::AccountLinkResultPtr> PlayFabLoginController::UnlinkAccount() {
    Log::InfoFormat("PlayFab Login Controller UnlinkAccount with '{0}'.", LoginIdentityProviderName());
    // A call during a running unlink gets the same task, so PlayFab is asked once.
    if (isUnlinking_ && unlinkCompletionSource_) return unlinkCompletionSource_->GetTask();
    isUnlinking_ = true;
    auto source = std::make_shared<TaskCompletionSource<AccountLinkResultPtr>>();
    unlinkCompletionSource_ = source;
    // Both answers end through this function. It compares the source again because the save of the
    // flag lies between PlayFab's answer and the end of the unlink.
    auto finish = [this, source](AccountLinkResultPtr result) {
        if (unlinkCompletionSource_ != source) return;
        isUnlinking_ = false;
        unlinkCompletionSource_.reset();
        source->TrySetResult(std::move(result));
    };
    Unlink(lifetime_.Guard([this, source, finish] {
               if (unlinkCompletionSource_ != source) return;
               // The flag is cleared only after PlayFab has confirmed, so a failed unlink still
               // reads as linked. The login state is not changed by an unlink.
               SetLinkedFlag(false, lifetime_.Guard([this, finish](bool) {
                   Log::InfoFormat("PlayFab Login Controller UnlinkAccount with '{0}' success.",
                                   LoginIdentityProviderName());
                   auto succeeded = std::make_shared<AccountLinkResult>();
                   succeeded->SetIsSuccessful(true);
                   finish(std::move(succeeded));
               }));
           }),
           lifetime_.Guard([this, source, finish](const PlayFabError& error) {
               if (unlinkCompletionSource_ != source) return;
               Log::InfoFormat("PlayFab Login Controller UnlinkAccount with '{0}' failed. Error = '{1}'",
                                LoginIdentityProviderName(), error.GenerateErrorReport());
               auto failed = std::make_shared<AccountLinkResult>();
               failed->SetPlayFabLinkError(error);
               finish(std::move(failed));
           }));
    return source->GetTask();
}

}  // namespace Halvoran::PlayFab
