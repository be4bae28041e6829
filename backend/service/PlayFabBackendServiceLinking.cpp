// The backend service's link to the game-services identity: the sign-in handlers, linking and
// unlinking, the conflict with another account and its resolution.

#include <any>
#include <utility>

#include "backend/login/LoginResult.h"
#include "backend/service/PlayFabBackendService.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"

namespace Halvoran::GameBackend {

namespace {

// Counts every try, the first included: TryMerge starts at attempt 1 and calls itself again after
// failed attempts 1 and 2, so the third failure is final.
constexpr int MaxMergeAttempts = 3;

using PlayFabLoginResultPtr = std::shared_ptr<const ::PlayFab::ClientModels::LoginResult>;

// Gives null for a missing profile, for an empty any and for one that holds another type: the cast
// by pointer reports a mismatch as null where the cast by value would throw. The type must match
// exactly, so a shared_ptr to a non-const LoginResult does not count.
PlayFabLoginResultPtr LoginResultOf(const std::shared_ptr<IPlayerProfileLoginResult>& profile) {
    if (!profile) return nullptr;
    const std::any result = profile->GameBackendLoginResult();
    // login points into the local any, so the shared pointer is copied out before that any goes
    // away.
    if (const auto* login = std::any_cast<PlayFabLoginResultPtr>(&result)) return *login;
    return nullptr;
}

// Names a login in the conflict's log line by its player id only: the login's payload and
// tokens never reach a log.
std::string Describe(const PlayFabLoginResultPtr& login) {
    if (!login) return "null";
    return "PlayFabId " + login->PlayFabId;
}

}  // namespace

// Asks about the login service's default controller, the same one UnlinkFromGameServices unlinks.
// Without a login service the answer is false.
bool PlayFabBackendService::IsLinkedToGameServices() {
    const auto login = LoginService();
    return login && login->IsLinked(login->DefaultLoginControllerKey());
}

// Without a login service the task is already complete and carries null, so a caller has to check
// the result pointer before reading it.
Task<IBackendService::AccountLinkResultPtr> PlayFabBackendService::UnlinkFromGameServices() {
    const auto login = LoginService();
    if (!login) return Task<AccountLinkResultPtr>::FromResult(nullptr);
    return login->UnlinkAsync(login->DefaultLoginControllerKey());
}

// Writes and saves on a real change only, so repeated calls with the same value cost no save. The
// save does not wait, since settling a conflict can end in a core restart.
void PlayFabBackendService::UpdateLoginForceLinkToGameServicesFlag(bool newValue) {
    if (!loginForceLink_ || loginForceLink_->Value() == newValue) return;
    loginForceLink_->SetValue(newValue);
    if (dataService_) dataService_->SaveImmediately(dataService_->DefaultLocalContainerKey());
}

// The sign-in is recorded even when linking is not allowed; canTryLinkToGameServices_ holds back
// the link attempt alone.
void PlayFabBackendService::OnGameServicesLogInSuccessful() {
    if (loginToGameCenter_) loginToGameCenter_->SetValue(true);
    if (!canTryLinkToGameServices_) return;
    // OnAccountLinkConflictResolved restarts the core whenever this is set, so a merge from an
    // earlier attempt must not carry over into the new one.
    lastLinkingAttemptWasAutoMerged_ = false;
    TryLinkToGameServices();
}

void PlayFabBackendService::OnGameServicesLogInFailed() {
    if (loginToGameCenter_) loginToGameCenter_->SetValue(false);
}

// Completes with true only for a link made without a conflict. An attempt that met one gives false
// even if it is then merged or settled by the player; that outcome goes through
// OnAccountLinkConflictResolved. When already linked or not signed in, it gives false at once and
// sends nothing.
Task<bool> PlayFabBackendService::TryLinkToGameServices() {
    const auto login = LoginService();
    if (!login || IsLinkedToGameServices() || !gameServicesService_ || !gameServicesService_->IsLoggedIn())
        return Task<bool>::FromResult(false);
    // Reset before LinkAsync, because the conflict handler sets it while the link is under way and
    // the continuation below reads it.
    lastLinkingAttemptHadConflict_ = false;
    auto completion = std::make_shared<TaskCompletionSource<bool>>();
    const LifetimeToken alive = lifetime_.Token();
    login->LinkAsync(ConflictHandler(), ResolutionHandler()).Then([this, alive, completion](const AccountLinkResultPtr& result) {
        // alive comes first so that the short circuit keeps the member from being read once the
        // service is gone.
        const bool linked = alive && result && result->IsSuccessful() && !lastLinkingAttemptHadConflict_;
        if (linked) {
            UpdateLoginForceLinkToGameServicesFlag(true);
            gameServicesLinkingSuccessful_.Invoke();
        }
        // Completed even when the service is gone, so a waiting caller still gets an answer. On
        // success the flag is saved and the listeners have run by then.
        completion->TrySetResult(linked);
    });
    return completion->GetTask();
}

IGameBackendLoginService::AccountLinkConflictCallback PlayFabBackendService::ConflictHandler() {
    return lifetime_.Guard([this](const ConflictPtr& conflict) { OnAccountLinkConflict(conflict); });
}

IGameBackendLoginService::AccountLinkConflictResolvedCallback PlayFabBackendService::ResolutionHandler() {
    return lifetime_.Guard([this](const ResolutionStatusPtr& status) { OnAccountLinkConflictResolved(status); });
}

// Loads the alternative profile, then the current one, and decides once both are in: fail the
// link, ask the player or merge. Each continuation captures conflict, so it stays alive until it
// is settled.
void PlayFabBackendService::OnAccountLinkConflict(const ConflictPtr& conflict) {
    if (!conflict) return;
    lastLinkingAttemptHadConflict_ = true;
    const LifetimeToken alive = lifetime_.Token();
    conflict->GetAlternativePlayerProfileAsync().Then(
        [this, alive, conflict](const std::shared_ptr<IPlayerProfileLoginResult>& alternative) {
            if (!alive) return;
            conflict->GetCurrentPlayerProfileAsync().Then(
                [this, alive, conflict, alternative](const std::shared_ptr<IPlayerProfileLoginResult>& current) {
                    if (!alive) return;
                    const PlayFabLoginResultPtr alternativeLogin = LoginResultOf(alternative);
                    const PlayFabLoginResultPtr currentLogin = LoginResultOf(current);
                    if (!alternativeLogin || !currentLogin) {
                        Log::Error(Text::FormatWith("Conflict one empty login for current: {0} alternative: {1}",
                                                               Describe(currentLogin), Describe(alternativeLogin)));
                        // Without both accounts nothing can be decided: the link fails and the
                        // player stays where he is.
                        conflict->FailConflictResolution();
                        return;
                    }
                    // A missing payload counts as version 0. Version 0 leads to the automatic
                    // merge; any other, say 7, means the other account has data and the player
                    // must choose.
                    const std::uint32_t otherDataVersion =
                        alternativeLogin->InfoResultPayload ? alternativeLogin->InfoResultPayload->UserDataVersion : 0;
                    if (otherDataVersion != 0) {
                        // alternative cannot be null here: LoginResultOf gives null for a missing
                        // profile, and that case has already returned.
                        AskPlayerAboutConflict(conflict, alternative->DisplayName());
                        return;
                    }
                    // The direction matters: the current account is the source and the alternative
                    // one the target.
                    TryAutoMergeConflictedAccounts(currentLogin->PlayFabId, alternativeLogin->PlayFabId,
                                                   conflict->ControllerName(), conflict->ControllerLoginType())
                        .Then([this, alive, conflict](bool merged) {
                            if (!alive) return;
                            if (!merged) {
                                // The other account did not take this one's state: moving to it
                                // would lose the player's progress, so the link fails instead.
                                conflict->FailConflictResolution();
                                return;
                            }
                            // Set before the conflict is marked resolved, because
                            // OnAccountLinkConflictResolved reads it to decide on the restart.
                            lastLinkingAttemptWasAutoMerged_ = true;
                            conflict->MarkConflictResolved();
                        });
                });
        });
}

std::shared_ptr<UI::PredefinedWindows::IMessageDialogWindow> PlayFabBackendService::MessageDialog() const {
    const auto ui = environment_.uiService();
    if (!ui) return nullptr;
    return ui->GetWindow<UI::PredefinedWindows::IMessageDialogWindow>();
}

void PlayFabBackendService::AskPlayerAboutConflict(const ConflictPtr& conflict, const std::string& displayName) {
    const auto localization = environment_.localizationService();
    // The key doubles as the text shown when there is no localization service.
    std::string message = "accountsConflictDescription";
    if (localization) message = localization->GetString("accountsConflictDescription");
    try {
        // If formatting throws, the assignment does not happen and message keeps the unformatted
        // text, so the dialog still opens.
        message = Text::FormatWith(message, displayName);
    } catch (const std::exception& error) {
        Log::Error(Text::FormatWith("accountsConflictDescription cannot be formatted: {0}", error.what()));
    }
    // Listeners hear of the conflict before the dialog is looked up, so also when there is none
    // and the conflict fails right after.
    accountLinkConflict_.Invoke(conflict);
    const auto dialog = MessageDialog();
    if (!dialog) {
        Log::Error("No message dialog to let the player settle the account conflict.");
        conflict->FailConflictResolution();
        return;
    }
    const LifetimeToken alive = lifetime_.Token();
    dialog->Show("accountsConflict", message, {"okText", "cancel"}, [this, alive, conflict](std::int32_t button) {
        // Button 0 is "okText", the move to the alternative account; any other keeps the current
        // one. The flag is saved first because settling the conflict can lead to a restart. The
        // conflict itself is settled even when the service is gone.
        if (alive) UpdateLoginForceLinkToGameServicesFlag(button == 0);
        if (button == 0) {
            conflict->UseAlternativeAccount();
        } else {
            conflict->MarkConflictResolved();
        }
    });
}

void PlayFabBackendService::OnAccountLinkConflictResolved(const ResolutionStatusPtr& status) {
    accountLinkConflictResolution_.Invoke(status);
    // The restart takes precedence: after an automatic merge it happens whatever the status says,
    // null included. The problem dialog is left for a failed status that needs no restart.
    if (lastLinkingAttemptWasAutoMerged_ || (status && status->IsCoreRestartRequired())) {
        environment_.restartCore();
        return;
    }
    if (status && !status->IsSuccessful()) {
        if (const auto dialog = MessageDialog()) dialog->Show("resolutionProblem", "resolutionProblemDescription", {"okText"});
    }
}

Task<bool> PlayFabBackendService::TryAutoMergeConflictedAccounts(const std::string& fromAccountId,
                                                                  const std::string& toAccountId,
                                                                  const std::string& controllerName,
                                                                  BackendLoginType controllerLoginType) {
    auto completion = std::make_shared<TaskCompletionSource<bool>>();
    TryMerge(completion, fromAccountId, toAccountId, controllerName, controllerLoginType, 1);
    return completion->GetTask();
}

// All tries share one completion, so the caller waits on a single task however many are made. A
// retry follows a failure at once, without a delay.
void PlayFabBackendService::TryMerge(const std::shared_ptr<TaskCompletionSource<bool>>& completion,
                                     const std::string& fromAccountId, const std::string& toAccountId,
                                     const std::string& controllerName, BackendLoginType controllerLoginType, int attempt) {
    const auto login = LoginService();
    if (!login) {
        completion->TrySetResult(false);
        return;
    }
    const LifetimeToken alive = lifetime_.Token();
    // The ids and the controller name are captured by value, since the references may be gone when
    // the answer arrives. login is captured because SetLinkedState needs it afterwards.
    login->MergeAccount(fromAccountId, toAccountId, controllerName, controllerLoginType)
        .Then([this, alive, login, completion, fromAccountId, toAccountId, controllerName, controllerLoginType,
               attempt](bool merged) {
            // Without the service there is no retry and no flag to save; the caller just gets this
            // try's outcome.
            if (!alive) {
                completion->TrySetResult(merged);
                return;
            }
            if (merged) {
                // The accounts are merged by now, so the result of SetLinkedState is ignored and
                // the task completes with true either way.
                login->SetLinkedState(controllerName, true).Then([this, alive, completion](bool) {
                    if (alive) UpdateLoginForceLinkToGameServicesFlag(true);
                    completion->TrySetResult(true);
                });
                return;
            }
            if (attempt < MaxMergeAttempts) {
                TryMerge(completion, fromAccountId, toAccountId, controllerName, controllerLoginType, attempt + 1);
                return;
            }
            // Not marked linked, so the next start meets the conflict again and tries anew.
            Log::Error(Text::FormatWith("Merging account {0} into {1} failed {2} times.", fromAccountId, toAccountId,
                                    MaxMergeAttempts));
            UpdateLoginForceLinkToGameServicesFlag(true);
            completion->TrySetResult(false);
        });
}

}  // namespace Halvoran::GameBackend
