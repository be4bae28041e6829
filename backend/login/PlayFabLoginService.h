#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/login/AccountLinkResult.h"
#include "backend/login/IGameBackendLoginService.h"
#include "backend/login/ILoginResult.h"
#include "backend/login/LoginResult.h"
#include "backend/login/PlayFabLoginConfigNode.h"
#include "backend/login/PlayFabLoginController.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "base/async/Task.h"
#include "framework/properties/SmartProperty.h"
#include "framework/serialization/json/GeneralObject.h"
#include "framework/services/CoreService.h"
#include "server/api/ClientModels.h"

namespace Halvoran::Data {
class IDataService;
}

namespace Halvoran::GameServices {
class IGameServicesService;
}

namespace Halvoran::PlayFab {

// The framework's PlayFab login: the controllers of node "playFabAuth", the automatic choice
// among them, login, link and unlink by key, and the account merge.
//
// After a login through a controller, LastLoginResult is set first, then IsLoggedIn, then
// LoginSucceeded or LoginFailed is raised, then the task completes. Main thread only.
class PlayFabLoginService : public CoreService, public GameBackend::IGameBackendLoginService {
public:
    using LoginResultPtr = GameBackend::IGameBackendLoginService::LoginResultPtr;
    using AccountLinkResultPtr = GameBackend::IGameBackendLoginService::AccountLinkResultPtr;
    using LoginEvent = GameBackend::IGameBackendLoginService::LoginEvent;
    using ControllerPtr = std::shared_ptr<PlayFabLoginController>;
    using ConfigNodePtr = std::shared_ptr<Configuration::PlayFabLoginConfigNode>;

    // The service's collaborators; the registration fills them from Core.
    struct Environment {
        // Keeps the linked flags and the one-time check; none: they read as unset and are not stored.
        std::shared_ptr<Data::IDataService> dataService;
        // Node "playFabAuth"; none when the configuration has no such node: the defaults are used,
        // with an error.
        ConfigNodePtr configNode;
        // For the controllers that sign in to the platform's game services; asked when they use
        // it. Gives none: they find no game services.
        std::function<std::shared_ptr<GameServices::IGameServicesService>()> gameServices;
    };

    explicit PlayFabLoginService(Environment environment);
    ~PlayFabLoginService() override;

    // --- IGameBackendLoginService ---
    bool UseDefaultControllerBeforeAnonymous() const override { return useDefaultControllerBeforeAnonymous_; }
    void SetUseDefaultControllerBeforeAnonymous(bool value) override { useDefaultControllerBeforeAnonymous_ = value; }
    std::string AnonymousLoginControllerKey() const override;
    std::string DefaultLoginControllerKey() const override;
    std::string CurrentLoginControllerKey() const override { return currentLoginControllerKey_; }
    LoginResultPtr LastLoginResult() const override { return lastLoginResult_; }
    LoginEvent& LoginSucceeded() override { return loginSucceeded_; }
    LoginEvent& LoginFailed() override { return loginFailed_; }
    bool IsLoggedIn() const override { return isLoggedIn_; }
    bool IsLoggingIn() const override { return currentLoginController_ && currentLoginController_->IsLoggingIn(); }
    bool IsLinking() const override { return isLinking_; }
    Task<LoginResultPtr> LogInAsync() override;
    Task<LoginResultPtr> LogInAsync(const std::string& loginControllerKey) override;
    Task<AccountLinkResultPtr> LinkAsync(AccountLinkConflictCallback accountLinkConflict,
                                         AccountLinkConflictResolvedCallback accountLinkConflictResolved) override;
    Task<AccountLinkResultPtr> LinkAsync(const std::string& loginControllerKey, AccountLinkConflictCallback accountLinkConflict,
                                         AccountLinkConflictResolvedCallback accountLinkConflictResolved) override;
    Task<AccountLinkResultPtr> UnlinkAsync() override;
    Task<AccountLinkResultPtr> UnlinkAsync(const std::string& loginControllerKey) override;
    bool IsLinked(const std::string& loginControllerKey) override;
    Task<bool> MergeAccount(const std::string& fromAccount, const std::string& toAccount, const std::string& controllerName,
                            GameBackend::BackendLoginType loginType) override;
    Task<bool> SetLinkedState(const std::string& loginControllerKey, bool linkedState) override;

    // --- PlayFab's side ---
    const ConfigNodePtr& ConfigNode() const { return configNode_; }
    const ControllerPtr& AnonymousLoginController() const { return anonymousLoginController_; }
    const ControllerPtr& CurrentLoginController() const { return currentLoginController_; }
    // The controller of the key; null when the key names none.
    ControllerPtr GetLoginController(const std::string& loginControllerKey) const;
    // The player's entity from the current controller's login; none when there is none.
    std::optional<::PlayFab::ClientModels::EntityKey> EntityKey() const;
    // The current controller's PlayFab login result; null when there is none.
    PlayFabLoginController::PlayFabLoginResultPtr LoginResult() const;

    static constexpr const char* DefaultContainerOneTimeCheckPropertyKey = "PlayFabLoginController_DefaultOneTimeCheck";
    static std::string GetDefaultContainerOneTimeCheckPropertyKey() { return DefaultContainerOneTimeCheckPropertyKey; }
    // Fetched once, then kept; null without a data service.
    std::shared_ptr<SmartProperty<bool>> GetDefaultContainerOneTimeCheckedProperty();

    // The account-merge function's answer, read by shape into a dictionary; null when the text
    // holds no JSON object (the reader's error is logged).
    static std::shared_ptr<Serialization::Json::GeneralObject> ProcessAzureFailResponseCoreDeserialize(
        std::string_view answer);
    // True when the answer's "success" converts to true. Otherwise logs "Error on player device
    // get Merge result " and the answer's "tkErrorCode" as text, and gives false; a missing
    // answer gives false too.
    static bool ProcessAzureFailCheck(const Serialization::Json::GeneralObject* answer);

protected:
    void OnInitialize() override;
    // A framework restart makes a new service.
    void OnDeinitialize() override {}

private:
    struct ControllerChoice {
        std::string key;
        ControllerPtr controller;
    };
    // One automatic choice waiting for the default local container.
    struct ChoiceWait;

    void CreateLoginControllers();
    void CreateLoginController(const Configuration::PlayFabLoginControllerDefinition& definition);
    // Waits for the default local container; answers with no controller when it fails to load.
    Task<std::optional<ControllerChoice>> GetActiveLoginController();
    ControllerChoice ChooseLoginController();
    void SetDefaultContainerOneTimeCheckProperty(bool value);
    Task<LoginResultPtr> LogIn(const std::string& key, const ControllerPtr& controller);
    Task<AccountLinkResultPtr> LinkAccount(const ControllerPtr& controller, AccountLinkConflictCallback accountLinkConflict,
                                           AccountLinkConflictResolvedCallback accountLinkConflictResolved);
    Task<AccountLinkResultPtr> UnlinkAccount(const ControllerPtr& controller);
    // A failed login result carrying the text, stored as LastLoginResult; no event.
    Task<LoginResultPtr> FailLogin(const std::string& text);
    const std::shared_ptr<Data::IDataService>& DataService() const;

    Environment environment_;
    ConfigNodePtr configNode_;
    ControllerPtr anonymousLoginController_;
    std::map<std::string, ControllerPtr> loginControllers_;
    ControllerPtr currentLoginController_;
    std::string currentLoginControllerKey_;
    bool useDefaultControllerBeforeAnonymous_ = true;
    LoginResultPtr lastLoginResult_;
    bool isLoggedIn_ = false;
    bool isLinking_ = false;
    std::shared_ptr<SmartProperty<bool>> defaultContainerOneTimeCheckedProperty_;
    std::vector<std::shared_ptr<ChoiceWait>> choiceWaits_;
    LoginEvent loginSucceeded_;
    LoginEvent loginFailed_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::PlayFab
