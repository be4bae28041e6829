/*
 * Provides the fakes and the fixture with which PlayFabBackendService is tested without a network,
 * a window system or a real login. Logins, merges and time requests answer at once from what a
 * test prepared; links, cloud calls and dialogs are recorded and wait until the test finishes,
 * answers or presses them. The fixture puts these fakes into the service's environment and gives
 * it a frame loop in which one frame counts as one second. A test usually changes the fakes, calls
 * Start, logs in and then answers the cloud call this caused. The fakes are members of the fixture
 * that outlive the service, because the environment refers back to them.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/cloud/PayloadCompression.h"
#include "backend/login/IGameBackendLoginService.h"
#include "backend/login/LoginResult.h"
#include "backend/login/PlayerProfileLoginResult.h"
#include "backend/service/PlayFabBackendService.h"
#include "backend/service/BackendTestEnvironment.h"
#include "backend/service/FlagsDataService.h"
#include "framework/CoreTestsSupport.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/utility/ThreadUtility.h"
#include "signin/IGameServicesService.h"
#include "platform/engine/PlayerLoop.h"
#include "support/FakeUIServiceBase.h"
#include "support/LogCapture.h"

namespace BackendServiceTests {

using Halvoran::Task;
using Halvoran::TaskCompletionSource;
using Halvoran::GameBackend::BackendLoginType;
using Halvoran::GameBackend::IAccountLinkConflict;
using Halvoran::GameBackend::IAccountLinkConflictResolutionStatus;
using Halvoran::GameBackend::IAccountLinkResult;
using Halvoran::GameBackend::IGameBackendLoginService;
using Halvoran::GameBackend::ILoginResult;
using Halvoran::GameBackend::IPlayerProfileLoginResult;
using Halvoran::GameBackend::PlayFabBackendService;

// Sets the code and the message alone; the remaining fields keep their defaults.
inline ::PlayFab::PlayFabError PlayFabErrorOf(::PlayFab::PlayFabErrorCode code, std::string message = "refused") {
    ::PlayFab::PlayFabError error;
    error.Error = code;
    error.ErrorMessage = std::move(message);
    return error;
}

// A successful login of the player, with what the title sent along.
inline std::shared_ptr<Halvoran::PlayFab::LoginResult> SucceededLogin(const std::string& playFabId,
                                                                      std::uint32_t userDataVersion = 0) {
    auto playFab = std::make_shared<::PlayFab::ClientModels::LoginResult>();
    playFab->PlayFabId = playFabId;
    // The ticket is derived from the id, so the sessions of two players differ: "P1" gets
    // "ticket-P1".
    playFab->SessionTicket = "ticket-" + playFabId;
    ::PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload payload;
    payload.UserDataVersion = userDataVersion;
    // The payload is attached even when the version is 0, because ProfileOf writes its profile
    // into it.
    playFab->InfoResultPayload = payload;
    auto result = std::make_shared<Halvoran::PlayFab::LoginResult>();
    result->SetIsSuccessful(true);
    result->SetPlayFabLoginResult(playFab);
    return result;
}

// Leaves the success flag at its default and sets just the error, so the result carries no PlayFab
// login data.
inline std::shared_ptr<Halvoran::PlayFab::LoginResult> FailedLogin(::PlayFab::PlayFabErrorCode code,
                                                                   std::string message = "refused") {
    auto result = std::make_shared<Halvoran::PlayFab::LoginResult>();
    result->SetPlayFabLoginError(PlayFabErrorOf(code, std::move(message)));
    return result;
}

class FakeLinkResult : public IAccountLinkResult {
public:
    // The message stays empty even for a failed link; a test that needs a text has to use another
    // result.
    explicit FakeLinkResult(bool success) : success_(success) {}
    bool IsSuccessful() const override { return success_; }
    const std::string& ErrorMessage() const override { return message_; }
    std::any GameBackendAuthenticationError() const override { return {}; }

private:
    bool success_;
    std::string message_;
};

// The two flags are independent, so a test can also ask for odd pairs such as a failed resolution
// that still wants a restart.
class FakeResolutionStatus : public IAccountLinkConflictResolutionStatus {
public:
    FakeResolutionStatus(bool restart, bool success) : restart_(restart), success_(success) {}
    bool IsCoreRestartRequired() const override { return restart_; }
    bool IsSuccessful() const override { return success_; }

private:
    bool restart_;
    bool success_;
};

// A conflict whose two accounts the test sets; it records how it was resolved.
class FakeConflict : public IAccountLinkConflict {
public:
    std::shared_ptr<IPlayerProfileLoginResult> current;
    std::shared_ptr<IPlayerProfileLoginResult> alternative;
    std::string resolution;

    // Derived from the recorded text: whichever of the four calls below came, the conflict counts
    // as resolved. A later call overwrites the earlier one, so the text names the last.
    bool IsResolved() const override { return !resolution.empty(); }
    void UseCurrentAccount() override { resolution = "UseCurrentAccount"; }
    void UseAlternativeAccount() override { resolution = "UseAlternativeAccount"; }
    void FailConflictResolution() override { resolution = "FailConflictResolution"; }
    void MarkConflictResolved() override { resolution = "MarkConflictResolved"; }
    // Completes at once with the profile the test set, or with a null result if it set none.
    PlayerProfileTask GetCurrentPlayerProfileAsync() override { return PlayerProfileTask::FromResult(current); }
    PlayerProfileTask GetAlternativePlayerProfileAsync() override { return PlayerProfileTask::FromResult(alternative); }
    const std::string& ControllerName() const override { return controllerName_; }
    BackendLoginType ControllerLoginType() const override { return BackendLoginType::GameCenter; }

private:
    std::string controllerName_ = "GooglePlayGames";
};

// Builds on SucceededLogin and adds the player profile, so the version and the display name can
// both be read from one result when two accounts are compared.
inline std::shared_ptr<IPlayerProfileLoginResult> ProfileOf(const std::string& playFabId, std::uint32_t userDataVersion,
                                                             const std::string& displayName = "") {
    auto login = SucceededLogin(playFabId, userDataVersion);
    auto playFab = std::make_shared<::PlayFab::ClientModels::LoginResult>(*login->PlayFabLoginResult());
    ::PlayFab::ClientModels::PlayerProfileModel profile;
    profile.PlayerId = playFabId;
    profile.DisplayName = displayName;
    // Relies on the payload that SucceededLogin attached; without it there would be nothing to
    // write the profile into.
    playFab->InfoResultPayload->PlayerProfile = profile;
    return std::make_shared<Halvoran::PlayFab::PlayerProfileLoginResult>(playFab);
}

// The login service as the backend service sees it: logins answer at once with what the test
// queued; links wait for the test; merges answer with the queued outcomes.
class FakeLoginService : public Halvoran::CoreService, public IGameBackendLoginService {
public:
    // Taken from the front, one for each login. Queue a result before the login starts, since the
    // answer is given inside the call.
    std::deque<LoginResultPtr> loginResults;
    // The controllers asked for, in order. A login without a key is listed as "(automatic)".
    std::vector<std::string> loginKeys;
    std::map<std::string, bool> linked;
    int linkRequests = 0;
    AccountLinkConflictCallback conflictCallback;
    AccountLinkConflictResolvedCallback resolvedCallback;
    // Set while a link is open, and this is also what IsLinking goes by.
    std::shared_ptr<TaskCompletionSource<AccountLinkResultPtr>> pendingLink;
    std::deque<bool> mergeOutcomes;
    int mergeRequests = 0;
    std::vector<std::pair<std::string, bool>> linkedStates;

    bool UseDefaultControllerBeforeAnonymous() const override { return false; }
    void SetUseDefaultControllerBeforeAnonymous(bool) override {}
    std::string AnonymousLoginControllerKey() const override { return "DeviceId"; }
    std::string DefaultLoginControllerKey() const override { return "GooglePlayGames"; }
    // The key of the latest login request, whether it succeeded or not; empty before the first
    // one.
    std::string CurrentLoginControllerKey() const override { return loginKeys.empty() ? "" : loginKeys.back(); }
    LoginResultPtr LastLoginResult() const override { return nullptr; }
    LoginEvent& LoginSucceeded() override { return succeeded_; }
    LoginEvent& LoginFailed() override { return failed_; }
    // The fake keeps no login state and does not raise the two events by itself. An outcome
    // reaches the caller through the returned task alone.
    bool IsLoggedIn() const override { return false; }
    bool IsLoggingIn() const override { return false; }
    bool IsLinking() const override { return pendingLink != nullptr; }

    Task<LoginResultPtr> LogInAsync() override { return Answer("(automatic)"); }
    Task<LoginResultPtr> LogInAsync(const std::string& key) override { return Answer(key); }
    // Uses the default controller and goes through the overload below, so both forms are counted
    // and recorded alike.
    Task<AccountLinkResultPtr> LinkAsync(AccountLinkConflictCallback conflict,
                                         AccountLinkConflictResolvedCallback resolved) override {
        return LinkAsync(DefaultLoginControllerKey(), std::move(conflict), std::move(resolved));
    }
    Task<AccountLinkResultPtr> LinkAsync(const std::string&, AccountLinkConflictCallback conflict,
                                         AccountLinkConflictResolvedCallback resolved) override {
        ++linkRequests;
        // Both callbacks are kept, so a test can report a conflict and its resolution while the
        // link is open and end it with FinishLink afterwards.
        conflictCallback = std::move(conflict);
        resolvedCallback = std::move(resolved);
        // One source is kept at a time: finish a link before starting the next, or the first task
        // loses the source that would complete it.
        pendingLink = std::make_shared<TaskCompletionSource<AccountLinkResultPtr>>();
        return pendingLink->GetTask();
    }
    Task<AccountLinkResultPtr> UnlinkAsync() override { return UnlinkAsync(DefaultLoginControllerKey()); }
    // Succeeds at once and leaves the linked map as it was, so IsLinked still gives the earlier
    // answer afterwards.
    Task<AccountLinkResultPtr> UnlinkAsync(const std::string&) override {
        return Task<AccountLinkResultPtr>::FromResult(std::make_shared<FakeLinkResult>(true));
    }
    // A key not seen before is entered into the map as false.
    bool IsLinked(const std::string& key) override { return linked[key]; }
    // Takes one queued outcome for each merge and answers false when the queue is empty. With
    // {true} queued, the first merge succeeds and the second fails.
    Task<bool> MergeAccount(const std::string&, const std::string&, const std::string&, BackendLoginType) override {
        ++mergeRequests;
        bool outcome = false;
        if (!mergeOutcomes.empty()) {
            outcome = mergeOutcomes.front();
            mergeOutcomes.pop_front();
        }
        return Task<bool>::FromResult(outcome);
    }
    // Records the request and applies it as well, so a following IsLinked gives the new state.
    Task<bool> SetLinkedState(const std::string& key, bool state) override {
        linkedStates.emplace_back(key, state);
        linked[key] = state;
        return Task<bool>::FromResult(true);
    }

    // Ends the pending link as the real service does once its conflict (if any) is settled.
    void FinishLink(bool success) {
        // Moved out before the result is set: code that runs on completion already sees IsLinking
        // as false and may start a new link. With no link open the call does nothing.
        auto link = std::move(pendingLink);
        if (link) link->TrySetResult(std::make_shared<FakeLinkResult>(success));
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    Task<LoginResultPtr> Answer(const std::string& key) {
        loginKeys.push_back(key);
        // The answer when nothing is queued. A login the test did not expect ends as a visible
        // failure instead of leaving its task open.
        LoginResultPtr result = FailedLogin(::PlayFab::PlayFabErrorCode::AccountNotFound, "nothing queued");
        if (!loginResults.empty()) {
            result = loginResults.front();
            loginResults.pop_front();
        }
        return Task<LoginResultPtr>::FromResult(result);
    }

    LoginEvent succeeded_;
    LoginEvent failed_;
};

// The logged-in state is whatever the test puts into the field. LogIn neither changes it nor
// raises an event, so a test raises the events itself when it needs them.
class FakeGameServices : public Halvoran::CoreService, public Halvoran::GameServices::IGameServicesService {
public:
    bool loggedIn = false;
    Halvoran::Event<>& LogInSuccessful() override { return successful_; }
    Halvoran::Event<>& LogInFailed() override { return failed_; }
    void LogIn() override {}
    bool IsLoggedIn() const override { return loggedIn; }
    std::string DisplayName() const override { return {}; }
    std::string PlayerID() const override { return {}; }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    Halvoran::Event<> successful_;
    Halvoran::Event<> failed_;
};

// The cloud functions as the test answers them: each call waits until the test answers it.
struct CloudCalls {
    struct Call {
        std::string functionName;
        // The finished parameter text, built from the service's own keys together with the
        // options.
        std::string parameter;
        Halvoran::GameBackend::CloudFunctions::ResultHandler onResult;
        Halvoran::GameBackend::CloudFunctions::ErrorHandler onError;
        Halvoran::GameBackend::CloudFunctionOptions options;
    };
    // Answered calls stay in the list, so tests can look at names, parameters and counts
    // afterwards.
    std::vector<Call> calls;

    // The returned function keeps a pointer to this object, so the object must stay in place for
    // as long as the service may make calls.
    PlayFabBackendService::ExecuteFunction Function() {
        return [this](const std::string& functionName, const Halvoran::GameBackend::CloudFunctionParameters& ownKeys,
                      Halvoran::GameBackend::CloudFunctions::ResultHandler onResult,
                      Halvoran::GameBackend::CloudFunctions::ErrorHandler onError,
                      const Halvoran::GameBackend::CloudFunctionOptions& options) {
            // Builds the parameter with CloudFunctions itself, so a test sees the same text that
            // this function makes for a real call. Nothing is answered here.
            calls.push_back({functionName, Halvoran::GameBackend::CloudFunctions::BuildFunctionParameter(ownKeys, options),
                             std::move(onResult), std::move(onError), options});
        };
    }
    std::size_t Count(const std::string& functionName) const {
        std::size_t count = 0;
        for (const auto& call : calls) count += call.functionName == functionName ? 1 : 0;
        return count;
    }
    // Answers the last call (the only one a test has open, as a rule).
    void Answer(const std::string& functionResult) {
        ASSERT_FALSE(calls.empty());
        // The handler is copied before it runs. It may make another cloud call, which can move the
        // whole list in memory and would pull a handler called in place from under itself.
        auto handler = calls.back().onResult;
        if (handler) handler(functionResult);
    }
    // Ends the latest call with an error. It copies the handler first for the same reason as
    // Answer, and an empty handler is skipped.
    void Fail(const ::PlayFab::PlayFabError& error) {
        ASSERT_FALSE(calls.empty());
        auto handler = calls.back().onError;
        if (handler) handler(error);
    }
};

// The envelope of a successful answer with a plain payload.
inline std::string Envelope(const std::string& data) {
    // The payload travels as an escaped string inside the envelope, not as a nested object:
    // {"a":1} becomes "data":"{\"a\":1}". The reader therefore parses twice, first the envelope
    // and then the data.
    return "{\"success\":true,\"errorMessage\":\"\",\"errorData\":\"\",\"data\":" +
           Halvoran::Serialization::Json::Json::Enquote(Halvoran::Serialization::Json::Json::Escape(data)) + "}";
}
// The function ran but refused: success is false and data is an empty string. A call that did not
// get through is played with Fail instead.
inline std::string FailedEnvelope(const std::string& errorMessage) {
    return "{\"success\":false,\"errorMessage\":" +
           Halvoran::Serialization::Json::Json::Enquote(Halvoran::Serialization::Json::Json::Escape(errorMessage)) +
           ",\"errorData\":\"\",\"data\":\"\"}";
}

// A message dialog the test presses: it records what it was asked to show.
class ScriptedMessageDialog : public Halvoran::UI::IWindow, public Halvoran::UI::PredefinedWindows::IMessageDialogWindow {
public:
    struct Shown {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        ButtonCallback callback;
    };
    // Grows with each dialog asked for. Pressing a button does not remove an entry, so its size is
    // the number of dialogs shown so far.
    std::vector<Shown> shown;

    // Presses a button of the latest dialog. The callback is copied first, because it may show
    // another dialog and so grow the list it is stored in.
    void Press(std::int32_t button) {
        ASSERT_FALSE(shown.empty());
        auto callback = shown.back().callback;
        if (callback) callback(button);
    }

    // IMessageDialogWindow
    void Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons) override {
        // Recorded with an empty callback, so Press on this dialog does nothing.
        shown.push_back({title, message, buttons, {}});
    }
    void Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              ButtonCallback callback) override {
        shown.push_back({title, message, buttons, std::move(callback)});
    }
    // Records the callback but not the content, so title, message and buttons of this entry are
    // empty. The returned key is the fixed one of this window.
    std::string Show(const Halvoran::UI::PredefinedWindows::MessageDialogContent&, ButtonCallback callback) override {
        shown.push_back({{}, {}, {}, std::move(callback)});
        return key_;
    }
    // Adds an empty entry, so that the number of dialogs shown stays right.
    void Show(const Halvoran::UI::PredefinedWindows::MessageDialogContent&) override { shown.push_back({}); }
    Halvoran::Event<std::int32_t>& ButtonPressed() override { return buttonPressed_; }

    // IWindow, never looked at here
    const std::string& Key() const override { return key_; }
    // These getters return references, so the key serves as a string that lives long enough; its
    // value means nothing here.
    const std::string& SourceScene() const override { return key_; }
    void SetSourceScene(std::string) override {}
    std::int32_t RenderLayer() const override { return 0; }
    std::int32_t RenderOffset() const override { return 0; }
    const std::string& Group() const override { return key_; }
    Halvoran::Event<const std::string&, const std::string&>& KeyChanged() override { return keyChanged_; }
    void Drop() override {}
    // Each of the eight window events has its own slot, 0 to 7, so raising one does not reach the
    // listeners of another.
    Halvoran::Event<>& Initialized() override { return events_[0]; }
    Halvoran::Event<>& Deinitialized() override { return events_[1]; }
    Halvoran::Event<>& Shown() override { return events_[2]; }
    Halvoran::Event<>& Hidden() override { return events_[3]; }
    Halvoran::Event<>& Enabled() override { return events_[4]; }
    Halvoran::Event<>& Disabled() override { return events_[5]; }
    Halvoran::Event<>& WillShow() override { return events_[6]; }
    Halvoran::Event<>& WillHide() override { return events_[7]; }
    bool IsEnabled() const override { return true; }
    bool IsDisabled() const override { return false; }
    bool IsShowing() const override { return false; }
    bool IsHiding() const override { return false; }
    // True from the first dialog on. Neither Press nor Hide empties the list, so it does not turn
    // false again by itself.
    bool IsVisible() const override { return !shown.empty(); }
    bool IsHidden() const override { return shown.empty(); }
    bool IsInTransition() const override { return false; }
    bool IsRegisteredInShowQueue() const override { return false; }
    bool IsRegisteredInHideQueue() const override { return false; }
    std::int32_t HierarchyPower() const override { return 0; }
    // The four transition methods finish inside the call: they run the first callback if there is
    // one and ignore the second.
    void Show(Callback success, Callback) override {
        if (success) success();
    }
    void ShowWithoutTransition(Callback success, Callback) override {
        if (success) success();
    }
    void Hide(Callback success, Callback) override {
        if (success) success();
    }
    void HideWithoutTransition(Callback success, Callback) override {
        if (success) success();
    }
    void Enable() override {}
    void Disable() override {}

private:
    std::string key_ = "MessageDialog";
    Halvoran::Event<const std::string&, const std::string&> keyChanged_;
    Halvoran::Event<> events_[8];
    Halvoran::Event<std::int32_t> buttonPressed_;
};

// A window service that knows the one scripted dialog.
class DialogUIService : public Halvoran::CoreService, public TestSupport::FakeUIServiceBase {
public:
    // Set this to null to play a window system that has no message dialog.
    std::shared_ptr<ScriptedMessageDialog> dialog = std::make_shared<ScriptedMessageDialog>();

    std::shared_ptr<Halvoran::UI::IWindow> FindWindow(
        const std::function<bool(const Halvoran::UI::IWindow&)>& predicate) override {
        // The one dialog is offered to the predicate, so a search for some other window gives
        // null, as does a missing dialog.
        return dialog && predicate(*dialog) ? dialog : nullptr;
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The backend service over fakes of the login, the game services, the cloud calls and the
// window system, a data service of flags, and the engine's frame loop at one second a frame.
class BackendServiceTest : public ::testing::Test {
protected:
    // The loop is reset before the frame host starts, so no callbacks of an earlier test run
    // along. The current thread is made the main thread because the test runs the frames itself.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(1.0);
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        // The compression switch is shared by the whole process. It is reset here and again in
        // TearDown, so no test depends on what another one has set.
        Halvoran::GameBackend::PayloadCompression::ResetAllowCompression();
        frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
        frameHost->Initialize();
        data->Initialize();
    }

    void TearDown() override {
        // A test may have stopped the service already or not have started one. The service goes
        // before the frame host, which it uses while it runs.
        if (service && service->IsInitialized()) service->Deinitialize();
        service.reset();
        frameHost.reset();
        Engine::PlayerLoop::Reset();
        Halvoran::GameBackend::PayloadCompression::ResetAllowCompression();
    }

    // Starts from the shared test environment and puts the fakes in. Login, game services and
    // windows are looked up when asked for, so a test may exchange them later; the data service,
    // the frame host and the configuration are taken as they are now and have to be exchanged
    // before Start.
    PlayFabBackendService::Environment MakeEnvironment() {
        PlayFabBackendService::Environment environment = MakeBackendEnvironment();
        environment.loginService = [this] { return login; };
        environment.gameServicesService = [this] { return gameServices; };
        environment.dataService = data;
        environment.frameHost = frameHost;
        environment.uiService = [this] { return ui; };
        environment.config = config;
        environment.executeFunction = cloud.Function();
        // Answers inside the call, with an error for as long as getTimeError is set and with
        // success otherwise. The count tells a test how often the service asked.
        environment.getTime = [this](std::function<void()> onSuccess, PlayFabBackendService::PlayFabErrorCallback onError) {
            ++getTimeCalls;
            if (getTimeError) {
                onError(*getTimeError);
            } else {
                onSuccess();
            }
        };
        // A restart is counted and not carried out, so the test goes on with the same service.
        environment.restartCore = [this] { ++restarts; };
        return environment;
    }

    // Not part of SetUp, so that a test can change the configuration and the fakes first.
    void Start() {
        service = std::make_shared<PlayFabBackendService>(MakeEnvironment());
        service->Initialize();
    }

    // Logs in and answers the start-up call with the server state.
    void LogInReady(const std::string& state = "{}") {
        // Needs Start to have been called. The result is queued first because the login answers at
        // once; when LogIn returns, the start-up call is already waiting in cloud and can be
        // answered.
        login->loginResults.push_back(SucceededLogin("P1"));
        service->LogIn();
        cloud.Answer(Envelope(state));
        // Inside a helper this assertion ends the helper, not the calling test, which goes on with
        // the failure recorded.
        ASSERT_TRUE(service->IsReady());
    }

    // One frame is one second, so RunFrames(10) lets ten seconds pass.
    static void RunFrames(int count) { Engine::PlayerLoop::RunFrames(count); }

    // Declared before core, which holds its address: it is built earlier and destroyed later.
    Halvoran::Reflection::TypeRegistry noServices;
    CoreTestScope core{&noServices};
    TestSupport::LogCapture log;
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost;
    std::shared_ptr<FakeLoginService> login = std::make_shared<FakeLoginService>();
    std::shared_ptr<FakeGameServices> gameServices = std::make_shared<FakeGameServices>();
    std::shared_ptr<FlagsDataService> data = std::make_shared<FlagsDataService>();
    std::shared_ptr<DialogUIService> ui = std::make_shared<DialogUIService>();
    std::shared_ptr<Halvoran::GameBackend::BackendClientConfig> config =
        std::make_shared<Halvoran::GameBackend::BackendClientConfig>();
    CloudCalls cloud;
    // Empty means that time requests succeed.
    std::optional<::PlayFab::PlayFabError> getTimeError;
    int getTimeCalls = 0;
    int restarts = 0;
    // Declared last, so it is destroyed before the fakes it refers to, even if TearDown did not
    // release it.
    std::shared_ptr<PlayFabBackendService> service;
};

}  // namespace BackendServiceTests
