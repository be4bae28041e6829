/*
 * Runs a PlayFab session: a login, a start-up cloud call that brings the first server state, then
 * periodic calls that refresh it. LogIn ends in AfterLogin, which stores the login payload and
 * calls ApplicationStartClient; success there sets isReady_, which both frame routines wait for.
 * One routine turns elapsed time into intervalDataFlag_, the other consumes that flag or a forced
 * request and sends, and requestInProgress_ holds both back while an answer is pending. Start-up
 * and refresh answers both go through ProcessReceivedData, which raises the events. Answer
 * handlers that reach back into the service check a lifetime token first.
 */
#include "backend/service/PlayFabBackendService.h"

#include <cctype>
#include <exception>
#include <utility>

#include "backend/cloud/FunctionEnvelope.h"
#include "backend/login/LoginResult.h"
#include "base/text/Format.h"
#include "framework/config/Config.h"
#include "framework/logging/Log.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "framework/serialization/json/JsonSerializer.h"
#include "platform/engine/Time.h"
#include "platform/playfab/PlayFabClientAPI.h"

namespace Halvoran::GameBackend {

namespace {

constexpr const char* NotAnObjectMessage = "The server state is not a JSON object.";

// Shared by the login and the PlayFab status check, so both raise the maintenance event for the
// same two codes. Other errors count as plain failures.
bool IsMaintenanceCode(::PlayFab::PlayFabErrorCode code) {
    return code == ::PlayFab::PlayFabErrorCode::APIRequestsDisabledForTitle ||
           code == ::PlayFab::PlayFabErrorCode::NotAuthorizedByTitle;
}

// The server state must be an object; the reader alone would also take an array or the first
// object found after other text.
bool StartsWithObject(const std::string& text) {
    std::size_t i = 0;
    // Skips a UTF-8 byte order mark. compare clamps the length to the text, so an empty or
    // one-byte text just compares unequal. A mark followed by " {" moves i to 3, then 4, and is
    // accepted; "[{}]" stops at the bracket and is refused.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i < text.size() && text[i] == '{';
}

std::string AsciiUpper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

PlayFabBackendService::PlayFabBackendService(Environment environment) : environment_(std::move(environment)) {}

// Stops routines that are still running if OnDeinitialize did not come first. They work on this
// object's members, so the frame host must not resume them afterwards. After OnDeinitialize both
// handles are null and nothing is stopped twice.
PlayFabBackendService::~PlayFabBackendService() {
    if (frameHost_) {
        if (intervalDataRefreshFlagEnumerator_) frameHost_->StopRoutine(intervalDataRefreshFlagEnumerator_);
        if (intervalDataRefreshEnumerator_) frameHost_->StopRoutine(intervalDataRefreshEnumerator_);
    }
}

// --- lifecycle ---------------------------------------------------------------------------------

void PlayFabBackendService::OnInitialize() {
    config_ = environment_.config;
    gameServicesService_ = environment_.gameServicesService();
    dataService_ = environment_.dataService;
    if (dataService_) {
        const std::string container = dataService_->DefaultLocalContainerKey();
        // Both flags default to true when nothing is stored. Without a data service the pointers
        // stay null, which LogIn treats as no wish to link.
        loginForceLink_ = dataService_->GetProperty<bool>(LoginForceLinkPropertyKey, true, container);
        loginToGameCenter_ = dataService_->GetProperty<bool>(LoginToGameServicesPropertyKey, true, container);
    }
    frameHost_ = environment_.frameHost;
    if (frameHost_) {
        // The routines may start before any login, because they idle until isReady_ is set.
        intervalDataRefreshFlagEnumerator_ = frameHost_->StartRoutine(IntervalDataFlagRefresh());
        intervalDataRefreshEnumerator_ = frameHost_->StartRoutine(IntervalDataRefresh());
    } else {
        Log::Error("PlayFabBackendService: no frame host, the server state is never refreshed.");
    }
    // Every initialization begins with an empty list, so callbacks added earlier are dropped and
    // modules must add theirs after this point.
    intervalDataRefreshFlagsCallbacks_ = IntervalDataRefreshFlagsCallbackList();
    if (gameServicesService_) {
        // These handlers capture this without a lifetime token; the subscriptions are members and
        // are reset in OnDeinitialize.
        gameServicesLogInSuccessful_ =
            gameServicesService_->LogInSuccessful().Subscribe([this] { OnGameServicesLogInSuccessful(); });
        gameServicesLogInFailed_ = gameServicesService_->LogInFailed().Subscribe([this] { OnGameServicesLogInFailed(); });
    }
}

void PlayFabBackendService::OnDeinitialize() {
    if (frameHost_) {
        if (intervalDataRefreshFlagEnumerator_) frameHost_->StopRoutine(intervalDataRefreshFlagEnumerator_);
        if (intervalDataRefreshEnumerator_) frameHost_->StopRoutine(intervalDataRefreshEnumerator_);
    }
    // Cleared handles tell the destructor that there is nothing left to stop.
    intervalDataRefreshFlagEnumerator_ = nullptr;
    intervalDataRefreshEnumerator_ = nullptr;
    gameServicesLogInSuccessful_.Reset();
    gameServicesLogInFailed_.Reset();
}

// --- simple state ------------------------------------------------------------------------------

int PlayFabBackendService::ServerVersion() const { return config_ ? config_->serverVersion : 0; }

bool PlayFabBackendService::AllowCompression() const { return config_ ? config_->allowCompression : false; }

void PlayFabBackendService::SetIntervalDataFlag(bool) {}

std::shared_ptr<IGameBackendLoginService> PlayFabBackendService::LoginService() const {
    return environment_.loginService();
}

bool PlayFabBackendService::IsCoreRunning() const {
    return environment_.isCoreRunning();
}

void PlayFabBackendService::SendFunction(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                                         FunctionResultCallback onResult, PlayFabErrorCallback onError,
                                         const CloudFunctionOptions& options) {
    // The handlers are moved in one branch only. The return keeps the second call from receiving
    // handlers that were already moved from.
    if (environment_.executeFunction) {
        environment_.executeFunction(functionName, ownKeys, std::move(onResult), std::move(onError), options);
        return;
    }
    CloudFunctions::ExecuteFunction(functionName, ownKeys, std::move(onResult), std::move(onError), options);
}

// --- login -------------------------------------------------------------------------------------

Task<IBackendService::LoginResultPtr> PlayFabBackendService::LogIn(CallbackFunction callbackFunction) {
    // Shared by the callbacks below, so whichever path ends the login can settle the task after
    // LogIn itself has returned.
    auto completion = std::make_shared<TaskCompletionSource<LoginResultPtr>>();
    const auto login = LoginService();
    if (!login) {
        auto failed = std::make_shared<PlayFab::LoginResult>();
        failed->SetErrorMessage("No login service.");
        // Goes through AfterLogin so that a missing service is logged and reported to the callback
        // like any failed login.
        AfterLogin(failed, callbackFunction, completion);
        return completion->GetTask();
    }
    const LifetimeToken alive = lifetime_.Token();
    // The common end of every login path. If the service is gone by then, the waiter still gets
    // the raw result, but nothing is stored and callbackFunction is not run.
    const auto afterLogin = [this, alive, callbackFunction, completion](const LoginResultPtr& result) {
        if (!alive) {
            completion->TrySetResult(result);
            return;
        }
        AfterLogin(result, callbackFunction, completion);
    };
    // This path goes straight to the device id, with no fallback and no attempt to link.
    if (environment_.runsInEditor && config_ && config_->forceDeviceIdLoginInEditor) {
        login->LogInAsync(login->AnonymousLoginControllerKey()).Then(afterLogin);
        return completion->GetTask();
    }
    // Capturing login keeps the same login service alive for the fallback and the link that may
    // follow.
    login->LogInAsync().Then([this, alive, login, afterLogin](const LoginResultPtr& result) {
        if (!alive) {
            afterLogin(result);
            return;
        }
        if (!result || !result->IsSuccessful()) {
            // The device id is the one fallback.
            login->LogInAsync(login->AnonymousLoginControllerKey()).Then(afterLogin);
            return;
        }
        // Linking needs an account that is not yet linked, the stored flag switched on and a
        // player already signed in to the game services. The pointer tests stand before the calls
        // they guard, so a missing flag or service just means no link.
        const bool linkWanted = !login->IsLinked(login->DefaultLoginControllerKey()) && loginForceLink_ &&
                                loginForceLink_->Value() && gameServicesService_ && gameServicesService_->IsLoggedIn();
        if (!linkWanted) {
            afterLogin(result);
            return;
        }
        // Cleared before the attempt, so that a conflict from an earlier link is not taken for one
        // of this login.
        lastLinkingAttemptHadConflict_ = false;
        // The link result is ignored: a failed link does not undo a successful login. AfterLogin
        // runs only once the attempt has ended, because it reads lastLinkingAttemptWasAutoMerged_.
        login->LinkAsync(ConflictHandler(), ResolutionHandler()).Then([afterLogin, result](const AccountLinkResultPtr&) {
            afterLogin(result);
        });
    });
    return completion->GetTask();
}

void PlayFabBackendService::AfterLogin(const LoginResultPtr& result, const CallbackFunction& callbackFunction,
                                       const LoginCompletion& completion) {
    try {
        // A restart is under way: the next start logs in again.
        if (lastLinkingAttemptWasAutoMerged_ || !IsCoreRunning()) {
            // Only the task is settled here. The callback is not run, no login data is stored and
            // the start-up call is not sent.
            completion->TrySetResult(result);
            return;
        }
        if (!result || !result->IsSuccessful()) {
            const std::string message = result ? result->ErrorMessage() : std::string();
            Log::Error("Login failed. Reason: " + message);
            if (result) {
                const std::any error = result->GameBackendLoginError();
                // The pointer form of any_cast gives null instead of throwing when the error is
                // empty or of another type. The local any keeps the error alive while the pointer
                // is used.
                if (const auto* playFabError = std::any_cast<::PlayFab::PlayFabError>(&error)) {
                    if (IsMaintenanceCode(playFabError->Error)) maintenanceStatusReceived_.Invoke(true);
                }
            }
            if (callbackFunction) callbackFunction(false, message);
            completion->TrySetResult(result);
            return;
        }
        // Must come before the start-up call, so that player id, tags and title data are in place
        // when the server state and loginSucceeded_ reach the listeners. A result that yields no
        // PlayFab data leaves the stored values alone.
        if (const auto playFabResult = PlayFab::PlayFabLoginResultOf(result.get())) ParseLoginData(*playFabResult);
        const LifetimeToken alive = lifetime_.Token();
        CallApplicationStartClient([this, alive, result, callbackFunction, completion](bool success,
                                                                                        const std::string& failureText) {
            if (success && alive) {
                // Set before the event, so listeners already find the service ready; it also
                // releases the two refresh routines.
                isReady_ = true;
                loginSucceeded_.Invoke(result);
                if (callbackFunction) callbackFunction(true, result->ErrorMessage());
                completion->TrySetResult(result);
                return;
            }
            // The callback gets a fixed text, while the task carries the actual reason in its
            // failed result.
            if (callbackFunction) callbackFunction(false, "ApplicationStartClient failed");
            auto failed = std::make_shared<PlayFab::LoginResult>();
            failed->SetErrorMessage(failureText);
            completion->TrySetResult(failed);
        });
    } catch (const std::exception& error) {
        auto failed = std::make_shared<PlayFab::LoginResult>();
        failed->SetErrorMessage(error.what());
        completion->TrySetResult(failed);
    }
}

// Takes over what the login answer carries. Segments and title data are emptied when the answer
// has none, whereas tags and experiment variables change only when their part is present.
void PlayFabBackendService::ParseLoginData(const ::PlayFab::ClientModels::LoginResult& loginResult) {
    playerId_ = loginResult.PlayFabId;
    if (loginResult.InfoResultPayload && loginResult.InfoResultPayload->PlayerProfile) {
        const auto& tags = loginResult.InfoResultPayload->PlayerProfile->Tags;
        std::vector<std::string> values;
        values.reserve(tags.size());
        for (const auto& tag : tags) values.push_back(tag.TagValue);
        playerTags_ = TagNames(values);
    }
    if (loginResult.TreatmentAssignment) {
        playerSegments_ = loginResult.TreatmentAssignment->Variants;
    } else {
        playerSegments_.clear();
    }
    if (loginResult.InfoResultPayload && loginResult.InfoResultPayload->TitleData) {
        applicationData_ = *loginResult.InfoResultPayload->TitleData;
    } else {
        applicationData_.clear();
    }
    if (loginResult.TreatmentAssignment) {
        std::vector<ExperimentVariable> variables;
        variables.reserve(loginResult.TreatmentAssignment->Variables.size());
        for (const auto& variable : loginResult.TreatmentAssignment->Variables)
            variables.emplace_back(variable.Name, variable.Value);
        // Assigned even when the list is empty, so an empty list means a treatment without
        // variables and an unset optional means that no treatment has been received.
        playerExperimentVariables_ = std::move(variables);
    }
}

std::vector<std::string> PlayFabBackendService::TagNames(const std::vector<std::string>& tagValues) {
    std::vector<std::string> names;
    for (const auto& value : tagValues) {
        const std::size_t dot = value.rfind('.');
        // For "a.b.vip" the name is "vip"; a value without a dot is kept whole. A value ending in
        // a dot gives an empty name, since substr may start at the very end.
        std::string name = dot == std::string::npos ? value : value.substr(dot + 1);
        bool held = false;
        // A linear search keeps the names in order of first appearance: "a.vip", "beta", "b.vip"
        // gives "vip", "beta".
        for (const auto& known : names) {
            if (known == name) {
                held = true;
                break;
            }
        }
        if (!held) names.push_back(std::move(name));
    }
    return names;
}

void PlayFabBackendService::CallApplicationStartClient(FailCallback done) {
    // Wraps done so that each failure path logs the reason before passing it on. It is shared
    // because the answer handler needs it after this method has returned.
    const auto fail = std::make_shared<FailCallback>([done](bool, const std::string& failureText) {
        Log::Error(Text::FormatWith("ApplicationStartClient failed. Reason: {0}", failureText));
        if (done) done(false, failureText);
    });
    CloudFunctionOptions options;
    options.operationName = "ApplicationStartClient";
    const LifetimeToken alive = lifetime_.Token();
    SendFunction(
        "ApplicationStartClient", CloudFunctionParameters(),
        [this, alive, fail, done](const std::string& functionResult) {
            if (!alive) return;
            // Turns an exception raised while the answer is handled into a reported failure, so
            // the login does not stay open.
            try {
                std::string payload;
                if (FunctionEnvelope::ProcessFunctionFailResponse(functionResult, true, *fail, payload)) return;
                // The state is handed to the modules before done reports success, so they have
                // their data by the time loginSucceeded_ fires.
                if (!ProcessReceivedData(payload)) {
                    (*fail)(false, NotAnObjectMessage);
                    return;
                }
                if (done) done(true, std::string());
            } catch (const std::exception& error) {
                (*fail)(false, error.what());
            }
        },
        CloudFunctions::ErrorReporter("ApplicationStartClient", *fail, options), options);
}

// --- server state ------------------------------------------------------------------------------

bool PlayFabBackendService::ProcessReceivedData(const std::string& text) {
    // All checks on the text and the tree come before the first event, so a refused answer reaches
    // no listener in part.
    if (!StartsWithObject(text)) return false;
    TreePtr tree;
    try {
        tree = Serialization::Json::Json::GetPropertyTreeFromJson(
            text, {.renamedKey = ServerTypeHintKey,
                   .renamedKeyTo = Serialization::Json::JsonSerializer::EncodedTypeKey});
    } catch (const std::exception&) {
        return false;
    }
    if (!tree || tree->HasSequentialLayout()) return false;
    // Each part is optional, and a missing key raises no event. The whole tree goes out last, when
    // the single parts have been delivered and titlePublisherData_ is up to date.
    if (const auto applicationData = tree->GetPropertyTree(ApplicationDataPropertyKey))
        applicationDataReceived_.Invoke(applicationData);
    if (const auto userData = tree->GetPropertyTree(UserDataPropertyKey)) userDataEntryReceived_.Invoke(userData);
    if (const auto publisherData = tree->GetPropertyTree(TitlePublisherDataKey)) {
        std::shared_ptr<TitlePublisherData> record;
        try {
            record = Serialization::Json::JsonDeserializer::DeserializeFromPropertyTree<TitlePublisherData>(
                publisherData, Serialization::Json::DeserializationArgs::RefusingUnknownTypes());
        } catch (const std::exception&) {
            record = nullptr;
        }
        // A record that cannot be read replaces the old one with an empty one. If the key is
        // missing altogether, the old record stays.
        titlePublisherData_ = record ? *record : TitlePublisherData();
    }
    intervalDataReceived_.Invoke(tree);
    return true;
}

void PlayFabBackendService::UpdateLocalUserData(const std::string& data) {
    TreePtr tree;
    try {
        tree = Serialization::Json::Json::GetPropertyTreeFromJson(data);
    } catch (const std::exception& error) {
        // Modules hand their answers over from inside PlayFab callbacks, where nothing may throw.
        Log::Error(Text::FormatWith("UpdateLocalUserData: the user data is not JSON. {0}", error.what()));
        return;
    }
    // Raises the same event as the "userData" part of a server state, so listeners handle both
    // alike. The text must therefore be the user data itself, not a state wrapped around it.
    if (tree) userDataEntryReceived_.Invoke(tree);
}

void PlayFabBackendService::HandleRewards(const std::vector<RewardData>& rewards, const std::string& source) {
    rewardsReceived_.Invoke(rewards, source);
}

std::optional<std::string> PlayFabBackendService::GetApplicationData(const std::string& key) const {
    if (playerExperimentVariables_) {
        // An experiment variable named like the key redirects the lookup to the entry its value
        // names. With variable "shop" = "shop_b" and data "shop" = "1", "shop_b" = "2", asking for
        // "shop" returns "2".
        for (const auto& variable : *playerExperimentVariables_) {
            if (variable.name != key) continue;
            if (const auto redirected = applicationData_.find(variable.value); redirected != applicationData_.end())
                return redirected->second;
            // Only the first variable of that name counts. If its target is missing, the search
            // falls through to the plain entry, "1" in the case above.
            break;
        }
    }
    if (const auto entry = applicationData_.find(key); entry != applicationData_.end()) return entry->second;
    return std::nullopt;
}

// --- periodic refresh --------------------------------------------------------------------------

Routine PlayFabBackendService::IntervalDataFlagRefresh() {
    while (true) {
        // The answer in flight brings the state afresh: a refresh the timer would have asked for
        // meanwhile is coalesced into it, and the next one is due an interval after the answer.
        // A forced request still goes once the answer is in.
        if (isReady_ && !intervalDataFlag_ && !intervalDataForceRequest_ && !requestInProgress_) {
            intervalRefreshTimer_ += ::Engine::Time::DeltaTime();
            // Without a config the interval is the default of a freshly made BackendClientConfig.
            const float interval = config_ ? config_->intervalDataRefresh : GameBackend::BackendClientConfig().intervalDataRefresh;
            if (intervalRefreshTimer_ >= interval) {
                // The surplus is not carried over: with an interval of 10, a timer at 9.75 and a
                // frame of 0.5 reach 10.25, which sets the flag and restarts from 0.
                intervalRefreshTimer_ = 0.0f;
                intervalDataFlag_ = true;
            }
        }
        // Hands control back to the frame host every frame; without it the loop would never let
        // the main thread go on.
        co_await NextFrame{};
    }
}

Routine PlayFabBackendService::IntervalDataRefresh() {
    // Waits until the service is ready and idle, then until a refresh is wanted, then until the
    // block is lifted. The block comes last, so a request made while blocked is held back, not
    // lost.
    while (true) {
        while (requestInProgress_ || !isReady_) co_await NextFrame{};
        while (!intervalDataFlag_ && !intervalDataForceRequest_) co_await NextFrame{};
        while (intervalDataBlock_) co_await NextFrame{};
        // Both requests are cleared before the callbacks run, so one forced during the collection
        // survives for the next cycle.
        intervalDataFlag_ = false;
        intervalDataForceRequest_ = false;
        // A forced refresh restarts the interval too, so the timer does not ask again right behind
        // it.
        intervalRefreshTimer_ = 0.0f;
        intervalDataRefreshFlagsCallbacks_.Collect(intervalDataRefreshFlags_);
        // When no module reports stale data nothing is sent, and the cycle waits for the next
        // request.
        if (!intervalDataRefreshFlags_.empty()) {
            // Set before sending, because an answer that arrives within the call clears it. Set
            // afterwards, it would stay true and block every later refresh.
            requestInProgress_ = true;
            SendIntervalDataRefresh();
        }
        // One cycle a frame at most, even when a callback keeps forcing requests.
        co_await NextFrame{};
    }
}

void PlayFabBackendService::SendIntervalDataRefresh() {
    CloudFunctionParameters ownKeys;
    ownKeys.Add("flags", intervalDataRefreshFlags_);
    CloudFunctionOptions options;
    options.operationName = "IntervalDataRefresh";
    const LifetimeToken alive = lifetime_.Token();
    SendFunction(
        "ApplicationIntervalDataRefresh", ownKeys,
        [this, alive](const std::string& functionResult) {
            if (alive) OnIntervalDataRefreshAnswer(functionResult);
        },
        [this, alive, options](const ::PlayFab::PlayFabError& error) {
            if (!alive) return;
            CloudFunctions::LogError("ApplicationIntervalDataRefresh", error, options);
            // Lets the routines go on after a failed call. The flags are not kept for a retry; the
            // next cycle collects them again.
            requestInProgress_ = false;
        },
        options);
}

void PlayFabBackendService::OnIntervalDataRefreshAnswer(const std::string& functionResult) {
    // Cleared before anything can return or throw, so a bad answer cannot stop later refreshes.
    requestInProgress_ = false;
    try {
        // The envelope is read on its own first, to tell an unreadable answer, which is logged,
        // from a failure the server reports.
        const auto envelope = FunctionEnvelope::ReadResponseData(functionResult);
        if (!envelope) {
            Log::Error(Text::FormatWith("IntervalDataRefresh failed. Reason: {0}", FunctionEnvelope::InvalidEnvelopeMessage));
            return;
        }
        std::string payload;
        // A server-side failure is dropped quietly; the next flag asks again.
        if (FunctionEnvelope::ProcessFunctionFailResponse(*envelope, true, FailCallback(), payload)) return;
        if (!ProcessReceivedData(payload))
            Log::Error(Text::FormatWith("IntervalDataRefresh failed. Reason: {0}", NotAnObjectMessage));
    } catch (const std::exception& error) {
        Log::Error(Text::FormatWith("IntervalDataRefresh failed. Reason: {0}", error.what()));
    }
}

// --- maintenance -------------------------------------------------------------------------------

void PlayFabBackendService::CheckMaintenanceStatusPlayFab(MaintenanceCallback callbackFunction) {
    const LifetimeToken alive = lifetime_.Token();
    auto onSuccess = [this, alive, callbackFunction] {
        // The first argument says whether the check was answered, the second holds a bool on
        // success and a text on failure. Callers must test the first before casting the second.
        if (callbackFunction) callbackFunction(true, std::any(false));
        if (alive) maintenanceStatusReceived_.Invoke(false);
    };
    auto onError = [this, alive, callbackFunction](const ::PlayFab::PlayFabError& error) {
        if (IsMaintenanceCode(error.Error)) {
            // Here maintenance reaches the callback as a failure with a message, unlike the Azure
            // check, which reports success with the value true. The event carries true in both.
            if (callbackFunction) callbackFunction(false, std::any(error.ErrorMessage));
            if (alive) maintenanceStatusReceived_.Invoke(true);
            return;
        }
        Log::Info(CloudFunctions::ErrorLine("CheckMaintenanceStatusPlayFab", error));
        // Whoever waits on the answer learns of the failure too; only the two codes mean
        // maintenance.
        if (callbackFunction) callbackFunction(false, std::any(error.ErrorMessage));
    };
    // As in SendFunction, the return keeps the handlers from being moved twice.
    if (environment_.getTime) {
        environment_.getTime(std::move(onSuccess), std::move(onError));
        return;
    }
    ::PlayFab::PlayFabClientAPI::GetTime(
        ::PlayFab::ClientModels::GetTimeRequest{},
        [onSuccess = std::move(onSuccess)](const ::PlayFab::ClientModels::GetTimeResult&) { onSuccess(); },
        std::move(onError));
}

void PlayFabBackendService::CheckMaintenanceStatusAzure(MaintenanceCallback callbackFunction) {
    CloudFunctionOptions options;
    options.operationName = "CheckMaintenanceStatusAzure";
    options.uncompressed = true;
    // A failed check tells only the caller. No event is raised, because the maintenance status is
    // then unknown.
    const FailCallback fail = [callbackFunction](bool, const std::string& failureText) {
        if (callbackFunction) callbackFunction(false, std::any(failureText));
    };
    const LifetimeToken alive = lifetime_.Token();
    SendFunction(
        "CheckMaintenanceStatus", CloudFunctionParameters(),
        [this, alive, fail, callbackFunction](const std::string& functionResult) {
            try {
                std::string payload;
                if (FunctionEnvelope::ProcessFunctionFailResponse(functionResult, false, fail, payload)) return;
                // The comparison ignores case, so "true" and "True" both mean maintenance. Any
                // other text, such as "1" or an empty payload, counts as no maintenance.
                const bool maintenance = AsciiUpper(payload) == TRUE_VALUE;
                if (callbackFunction) callbackFunction(true, std::any(maintenance));
                if (alive) maintenanceStatusReceived_.Invoke(maintenance);
            } catch (const std::exception& error) {
                fail(false, error.what());
            }
        },
        CloudFunctions::ErrorReporter("CheckMaintenanceStatus", fail, options), options);
}

// --- device unlink ------------------------------------------------------------------------------

void PlayFabBackendService::UnlinkDevice(UnlinkCallback callbackFunction) {
    // Neither handler uses the service, so no lifetime token is needed and the caller is answered
    // even if the service is gone.
    auto onSuccess = [callbackFunction] {
        if (callbackFunction) callbackFunction(true);
    };
    // The error details are dropped; the caller learns only that the unlink failed.
    auto onError = [callbackFunction](const ::PlayFab::PlayFabError&) {
        if (callbackFunction) callbackFunction(false);
    };
    if (environment_.unlinkAndroidDeviceId) {
        environment_.unlinkAndroidDeviceId(std::move(onSuccess), std::move(onError));
        return;
    }
    ::PlayFab::PlayFabClientAPI::UnlinkAndroidDeviceID(
        ::PlayFab::ClientModels::UnlinkAndroidDeviceIDRequest{},
        [onSuccess = std::move(onSuccess)](const ::PlayFab::ClientModels::UnlinkAndroidDeviceIDResult&) { onSuccess(); },
        std::move(onError));
}

}  // namespace Halvoran::GameBackend
