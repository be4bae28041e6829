#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/IBackendService.h"
#include "backend/cloud/CloudFunctions.h"
#include "backend/login/IGameBackendLoginService.h"
#include "backend/records/TitlePublisherData.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/facade/data/IDataService.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"
#include "framework/services/CoreService.h"
#include "signin/IGameServicesService.h"
#include "server/api/ClientModels.h"
#include "server/api/PlayFabError.h"

namespace Halvoran::GameBackend {

// The backend service over PlayFab: logs in through the login service, fetches the first server
// state with "ApplicationStartClient", hands every server state to the modules by key, refreshes
// stale parts with "ApplicationIntervalDataRefresh" (one request in flight at a time), answers
// maintenance checks, links the game-services identity and settles link conflicts.
//
// Two routines run on the frame host for as long as the service is initialized: the refresh
// timer and the refresh sender. Main thread only.
class PlayFabBackendService : public CoreService, public virtual IBackendService {
public:
    static constexpr const char* UserDataPropertyKey = "userData";
    static constexpr const char* ApplicationDataPropertyKey = "applicationData";
    static constexpr const char* TitlePublisherDataKey = "titlePublisherData";
    static constexpr const char* TRUE_VALUE = "TRUE";
    static constexpr const char* LoginForceLinkPropertyKey = "Game-LoginForceLink";
    static constexpr const char* LoginToGameServicesPropertyKey = "Game-LoginToGameServices";

    using FunctionResultCallback = CloudFunctions::ResultHandler;
    using PlayFabErrorCallback = CloudFunctions::ErrorHandler;
    // Sends the cloud function as CloudFunctions::ExecuteFunction does. Exactly one of the two
    // handlers runs, on the main thread.
    using ExecuteFunction =
        std::function<void(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                           FunctionResultCallback onResult, PlayFabErrorCallback onError,
                           const CloudFunctionOptions& options)>;
    // A client call with an empty request: onSuccess or onError runs once, on the main thread.
    using ClientCall = std::function<void(std::function<void()> onSuccess, PlayFabErrorCallback onError)>;

    // Where the service finds its collaborators; the registration fills the framework's from
    // Core. Services that need not start before this one are asked for when they are used (the
    // game services in Initialize, the login service when a login starts).
    struct Environment {
        std::function<std::shared_ptr<IGameBackendLoginService>()> loginService;
        // Gives none: nothing links.
        std::function<std::shared_ptr<GameServices::IGameServicesService>()> gameServicesService;
        // None: the login flags are not kept.
        std::shared_ptr<Data::IDataService> dataService;
        // None: the server state is never refreshed.
        std::shared_ptr<Engine::IFrameHostService> frameHost;
        // Gives none: the conflict text is the key itself.
        std::function<std::shared_ptr<Localization::ILocalizationService>()> localizationService;
        // Gives none, or one without a message dialog: a conflict that needs the player's choice
        // fails, the account stays and the next start tries the link again.
        std::function<std::shared_ptr<UI::IUIService>()> uiService;
        // Node "BackendClientConfig"; none: no server version and no compression.
        std::shared_ptr<const GameBackend::BackendClientConfig> config;
        // Empty: CloudFunctions::ExecuteFunction.
        ExecuteFunction executeFunction;
        // Empty: PlayFab's client GetTime with no authentication context.
        ClientCall getTime;
        // Empty: PlayFab's client UnlinkAndroidDeviceID with an empty request.
        ClientCall unlinkAndroidDeviceId;
        // Takes the framework down and starts it again.
        std::function<void()> restartCore;
        // Whether the framework runs and is not shutting down.
        std::function<bool()> isCoreRunning;
        // Whether the program runs inside the engine's editor.
        bool runsInEditor = false;
    };

    explicit PlayFabBackendService(Environment environment);
    ~PlayFabBackendService() override;

    // --- IBackendService ---
    bool IsReady() const override { return isReady_; }
    int ServerVersion() const override;
    bool AllowCompression() const override;
    std::string PlayerId() const override { return playerId_; }
    const std::map<std::string, std::string>& ApplicationData() const override { return applicationData_; }
    const std::map<std::string, std::string>& AccountTitles() const override { return titlePublisherData_.AccountTitles; }
    const std::vector<std::string>& PlayerTags() const override { return playerTags_; }
    const std::vector<std::string>& PlayerSegments() const override { return playerSegments_; }
    bool IntervalDataFlag() const override { return intervalDataFlag_; }
    // The flag belongs to the refresh timer: setting it from outside does nothing.
    void SetIntervalDataFlag(bool flag) override;
    bool IntervalDataBlock() const override { return intervalDataBlock_; }
    void SetIntervalDataBlock(bool value) override { intervalDataBlock_ = value; }
    bool IntervalDataForceRequest() const override { return intervalDataForceRequest_; }
    void SetIntervalDataForceRequest(bool value) override { intervalDataForceRequest_ = value; }
    bool CanTryLinkToGameServices() const override { return canTryLinkToGameServices_; }
    void SetCanTryLinkToGameServices(bool value) override { canTryLinkToGameServices_ = value; }
    std::shared_ptr<const GameBackend::BackendClientConfig> BackendClientConfig() const override { return config_; }
    IntervalDataRefreshFlagsCallbackList& GetIntervalDataRefreshFlags() override { return intervalDataRefreshFlagsCallbacks_; }
    const std::optional<std::vector<ExperimentVariable>>& playerExperimentVariables() const override {
        return playerExperimentVariables_;
    }
    std::shared_ptr<SmartProperty<bool>> LoginForceLinkToGameServices() const override { return loginForceLink_; }
    std::shared_ptr<SmartProperty<bool>> LoginToGameCenter() const override { return loginToGameCenter_; }

    Event<const LoginResultPtr&>& LoginSucceeded() override { return loginSucceeded_; }
    Event<const TreePtr&>& ApplicationDataReceived() override { return applicationDataReceived_; }
    Event<const TreePtr&>& UserDataEntryReceived() override { return userDataEntryReceived_; }
    Event<const TreePtr&>& IntervalDataReceived() override { return intervalDataReceived_; }
    Event<const std::vector<RewardData>&, const std::string&>& RewardsReceived() override { return rewardsReceived_; }
    Event<const std::shared_ptr<IAccountLinkConflict>&>& AccountLinkConflict() override { return accountLinkConflict_; }
    Event<const std::shared_ptr<IAccountLinkConflictResolutionStatus>&>& AccountLinkConflictResolution() override {
        return accountLinkConflictResolution_;
    }
    Event<>& GameServicesLinkingSuccessful() override { return gameServicesLinkingSuccessful_; }
    Event<bool>& MaintenanceStatusReceived() override { return maintenanceStatusReceived_; }

    Task<LoginResultPtr> LogIn(CallbackFunction callbackFunction = {}) override;
    bool IsLinkedToGameServices() override;
    Task<bool> TryLinkToGameServices() override;
    Task<AccountLinkResultPtr> UnlinkFromGameServices() override;
    Task<bool> TryAutoMergeConflictedAccounts(const std::string& fromAccountId, const std::string& toAccountId,
                                              const std::string& controllerName,
                                              BackendLoginType controllerLoginType) override;
    void UpdateLoginForceLinkToGameServicesFlag(bool newValue) override;
    void UnlinkDevice(UnlinkCallback callbackFunction = {}) override;
    std::optional<std::string> GetApplicationData(const std::string& key) const override;
    void UpdateLocalUserData(const std::string& data) override;
    void HandleRewards(const std::vector<RewardData>& rewards, const std::string& source) override;
    void CheckMaintenanceStatusPlayFab(MaintenanceCallback callbackFunction = {}) override;
    void CheckMaintenanceStatusAzure(MaintenanceCallback callbackFunction = {}) override;

    // --- the service's own ---
    // The key under which the server names a record's class; read as the serializer's own
    // "core_InstanceType", in object keys only (a string value that holds "$type" keeps its text).
    static constexpr std::string_view ServerTypeHintKey = "$type";

    // Reads one server-state answer (start-up or refresh) and raises the events; false when the
    // text is no JSON object, and nothing is raised then.
    bool ProcessReceivedData(const std::string& text);
    // The last "titlePublisherData" of the server state.
    const TitlePublisherData& titlePublisherData() const { return titlePublisherData_; }
    // The union of stale flags of the last collection.
    const std::vector<std::string>& intervalDataRefreshFlags() const { return intervalDataRefreshFlags_; }
    float intervalRefreshTimer() const { return intervalRefreshTimer_; }
    // A refresh request was sent and is not answered yet.
    bool RequestInProgress() const { return requestInProgress_; }
    bool lastLinkingAttemptHadConflict() const { return lastLinkingAttemptHadConflict_; }
    bool lastLinkingAttemptWasAutoMerged() const { return lastLinkingAttemptWasAutoMerged_; }
    // The tag names: the last dot-separated part of each tag value, first occurrence kept.
    static std::vector<std::string> TagNames(const std::vector<std::string>& tagValues);

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    using ConflictPtr = std::shared_ptr<IAccountLinkConflict>;
    using ResolutionStatusPtr = std::shared_ptr<IAccountLinkConflictResolutionStatus>;
    using LoginCompletion = std::shared_ptr<TaskCompletionSource<LoginResultPtr>>;

    std::shared_ptr<IGameBackendLoginService> LoginService() const;
    bool IsCoreRunning() const;
    void SendFunction(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                      FunctionResultCallback onResult, PlayFabErrorCallback onError, const CloudFunctionOptions& options);
    void AfterLogin(const LoginResultPtr& result, const CallbackFunction& callbackFunction, const LoginCompletion& completion);
    void ParseLoginData(const ::PlayFab::ClientModels::LoginResult& loginResult);
    // (success, failure text) of the start-up call, after its failure was logged.
    void CallApplicationStartClient(FailCallback done);
    void SendIntervalDataRefresh();
    void OnIntervalDataRefreshAnswer(const std::string& functionResult);
    Routine IntervalDataFlagRefresh();
    Routine IntervalDataRefresh();
    void OnGameServicesLogInSuccessful();
    void OnGameServicesLogInFailed();
    IGameBackendLoginService::AccountLinkConflictCallback ConflictHandler();
    IGameBackendLoginService::AccountLinkConflictResolvedCallback ResolutionHandler();
    void OnAccountLinkConflict(const ConflictPtr& conflict);
    void AskPlayerAboutConflict(const ConflictPtr& conflict, const std::string& displayName);
    void OnAccountLinkConflictResolved(const ResolutionStatusPtr& status);
    void TryMerge(const std::shared_ptr<TaskCompletionSource<bool>>& completion, const std::string& fromAccountId,
                  const std::string& toAccountId, const std::string& controllerName, BackendLoginType controllerLoginType,
                  int attempt);
    std::shared_ptr<UI::PredefinedWindows::IMessageDialogWindow> MessageDialog() const;

    Environment environment_;
    bool isReady_ = false;
    std::string playerId_;
    std::map<std::string, std::string> applicationData_;
    std::vector<std::string> playerTags_;
    std::vector<std::string> playerSegments_;
    bool intervalDataFlag_ = false;
    bool intervalDataBlock_ = false;
    bool intervalDataForceRequest_ = false;
    bool canTryLinkToGameServices_ = false;
    std::shared_ptr<const GameBackend::BackendClientConfig> config_;
    IntervalDataRefreshFlagsCallbackList intervalDataRefreshFlagsCallbacks_;
    std::optional<std::vector<ExperimentVariable>> playerExperimentVariables_;
    std::shared_ptr<SmartProperty<bool>> loginForceLink_;
    std::shared_ptr<SmartProperty<bool>> loginToGameCenter_;

    Event<const LoginResultPtr&> loginSucceeded_;
    Event<const TreePtr&> applicationDataReceived_;
    Event<const TreePtr&> userDataEntryReceived_;
    Event<const TreePtr&> intervalDataReceived_;
    Event<const std::vector<RewardData>&, const std::string&> rewardsReceived_;
    Event<const std::shared_ptr<IAccountLinkConflict>&> accountLinkConflict_;
    Event<const std::shared_ptr<IAccountLinkConflictResolutionStatus>&> accountLinkConflictResolution_;
    Event<> gameServicesLinkingSuccessful_;
    Event<bool> maintenanceStatusReceived_;

    Routine intervalDataRefreshEnumerator_;
    Routine intervalDataRefreshFlagEnumerator_;
    TitlePublisherData titlePublisherData_;
    std::vector<std::string> intervalDataRefreshFlags_;
    float intervalRefreshTimer_ = 0.0f;
    bool requestInProgress_ = false;
    bool lastLinkingAttemptHadConflict_ = false;
    bool lastLinkingAttemptWasAutoMerged_ = false;
    std::shared_ptr<GameServices::IGameServicesService> gameServicesService_;
    std::shared_ptr<Engine::IFrameHostService> frameHost_;
    std::shared_ptr<Data::IDataService> dataService_;
    ScopedSubscription gameServicesLogInSuccessful_;
    ScopedSubscription gameServicesLogInFailed_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
