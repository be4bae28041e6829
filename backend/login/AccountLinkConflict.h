#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/login/BackendLoginType.h"
#include "backend/login/IAccountLinkConflict.h"

namespace Halvoran::PlayFab {

class PlayFabLoginController;

// A link conflict of one controller. The controller sets the four actions; each resolution runs
// its action once: a conflict is resolved once, and a later resolution is ignored with a
// warning.
class AccountLinkConflict : public GameBackend::IAccountLinkConflict {
public:
    using Action = std::function<void()>;

    AccountLinkConflict() = default;

    Action UseCurrentAccountAction;
    Action UseAlternativeAccountAction;
    Action FailConflictResolutionAction;
    Action ExternalConflictResolutionAction;

    // The controller whose link met the conflict; its identity belongs to the other account.
    std::shared_ptr<PlayFabLoginController> AlternativePlayLoginController() const {
        return alternativePlayLoginController_.lock();
    }
    void SetAlternativePlayLoginController(const std::shared_ptr<PlayFabLoginController>& controller) {
        alternativePlayLoginController_ = controller;
    }

    bool IsResolved() const override { return isResolved_; }
    void UseCurrentAccount() override;
    void UseAlternativeAccount() override;
    void FailConflictResolution() override;
    void MarkConflictResolved() override;
    // The profile of the current controller's last login, at once.
    PlayerProfileTask GetCurrentPlayerProfileAsync() override;
    // Logs in once with the alternative controller in a separate context (the current login
    // stays), renews the current login and gives the other account's profile. Never fails:
    // a failed login gives a result without a profile.
    PlayerProfileTask GetAlternativePlayerProfileAsync() override;

    const std::string& ControllerName() const override { return controllerName_; }
    void SetControllerName(std::string name) { controllerName_ = std::move(name); }
    GameBackend::BackendLoginType ControllerLoginType() const override { return controllerLoginType_; }
    void SetControllerLoginType(GameBackend::BackendLoginType type) { controllerLoginType_ = type; }

private:
    // False (with the warning) when a resolution already ran.
    bool BeginResolution(const char* resolution);
    void Resolve(const Action& action);

    // Weak: the controller keeps its pending conflict.
    std::weak_ptr<PlayFabLoginController> alternativePlayLoginController_;
    bool isResolved_ = false;
    // Set before the action runs, so that a resolution from inside the action is ignored too.
    bool resolutionStarted_ = false;
    std::string controllerName_;
    GameBackend::BackendLoginType controllerLoginType_ = GameBackend::BackendLoginType::DeviceId;
};

}  // namespace Halvoran::PlayFab
