#include "backend/login/AccountLinkConflict.h"

#include <typeinfo>

#include "backend/login/PlayFabLoginController.h"
#include "backend/login/PlayFabLoginService.h"
#include "backend/login/PlayerProfileLoginResult.h"
#include "framework/collections/TypeNames.h"
#include "framework/logging/Log.h"
#include "platform/playfab/PlayFabSettings.h"

namespace Halvoran::PlayFab {

bool AccountLinkConflict::BeginResolution(const char* resolution) {
    if (resolutionStarted_) {
        Log::WarningFormat("PlayFab Login Controller LinkAccount conflict of '{0}' is already resolved. {1} is ignored.",
                           controllerName_, resolution);
        return false;
    }
    resolutionStarted_ = true;
    return true;
}

void AccountLinkConflict::Resolve(const Action& action) {
    if (action) action();
    isResolved_ = true;
}

void AccountLinkConflict::UseCurrentAccount() {
    if (BeginResolution("UseCurrentAccount")) Resolve(UseCurrentAccountAction);
}

void AccountLinkConflict::UseAlternativeAccount() {
    if (BeginResolution("UseAlternativeAccount")) Resolve(UseAlternativeAccountAction);
}

void AccountLinkConflict::FailConflictResolution() {
    if (BeginResolution("FailConflictResolution")) Resolve(FailConflictResolutionAction);
}

void AccountLinkConflict::MarkConflictResolved() {
    if (BeginResolution("MarkConflictResolved")) Resolve(ExternalConflictResolutionAction);
}

AccountLinkConflict::PlayerProfileTask AccountLinkConflict::GetCurrentPlayerProfileAsync() {
    const auto controller = AlternativePlayLoginController();
    const auto service = controller ? controller->LoginService() : nullptr;
    const auto current = service ? service->CurrentLoginController() : nullptr;
    return PlayerProfileTask::FromResult(
        std::make_shared<PlayerProfileLoginResult>(current ? current->LoginResult() : nullptr));
}

AccountLinkConflict::PlayerProfileTask AccountLinkConflict::GetAlternativePlayerProfileAsync() {
    const auto controller = AlternativePlayLoginController();
    if (!controller) return PlayerProfileTask::FromResult(std::make_shared<PlayerProfileLoginResult>(nullptr));
    Log::InfoFormat("Get player profile for id '{0}'", FullTypeName(typeid(*controller)));

    // A context of its own, so that the current account's login stays in place.
    auto context = std::make_shared<::PlayFab::PlayFabAuthenticationContext>();
    const bool focusTimeCollectionWasDisabled = ::PlayFab::PlayFabSettings::DisableFocusTimeCollection();
    ::PlayFab::PlayFabSettings::SetDisableFocusTimeCollection(true);

    auto source = std::make_shared<TaskCompletionSource<std::shared_ptr<GameBackend::IPlayerProfileLoginResult>>>();
    std::weak_ptr<PlayFabLoginController> weakController = controller;
    controller->Login(std::move(context), false)
        .Then([source, weakController, focusTimeCollectionWasDisabled](const PlayFabLoginController::LoginResultPtr& alternative) {
            ::PlayFab::PlayFabSettings::SetDisableFocusTimeCollection(focusTimeCollectionWasDisabled);
            auto profile = std::make_shared<PlayerProfileLoginResult>(alternative ? alternative->PlayFabLoginResult() : nullptr);
            const auto alternativeController = weakController.lock();
            const auto service = alternativeController ? alternativeController->LoginService() : nullptr;
            const auto current = service ? service->CurrentLoginController() : nullptr;
            if (!current) {
                source->TrySetResult(std::move(profile));
                return;
            }
            // Renews the current account's login, which the profile fetch may have disturbed.
            current->Login().Then([source, profile](const PlayFabLoginController::LoginResultPtr&) {
                source->TrySetResult(profile);
            });
        });
    return source->GetTask();
}

}  // namespace Halvoran::PlayFab
