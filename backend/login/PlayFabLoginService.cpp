/*
 * Builds login controllers from configuration and runs login, link, unlink and account merge
 * requests through them. Initialization must come first: it fills the controller map that the key
 * lookups read and the configuration node that the automatic choice dereferences. A login without
 * a key waits for the local data container, picks a controller and then joins the same path as a
 * login by key, which records the current controller and publishes the outcome. Failures such as
 * an unknown key come back as completed tasks holding a failed result, so callers handle one kind
 * of answer. Link requests share one busy flag, while the merge bypasses the controllers and calls
 * a cloud function.
 */
#include "backend/login/PlayFabLoginService.h"

#include <memory>
#include <typeinfo>
#include <vector>
#include <utility>

#include "backend/login/BaseGameServicesPlayFabLoginController.h"
#include "framework/collections/TypeNames.h"
#include "framework/facade/data/IDataService.h"
#include "framework/logging/Log.h"
#include "framework/reflection/TypeOf.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "framework/serialization/json/Json.h"
#include "base/text/Format.h"
#include "base/text/NumberFormatter.h"
#include "base/text/NumberParser.h"
#include "platform/playfab/PlayFabCloudScriptAPI.h"
#include "platform/playfab/PlayFabSettings.h"

namespace Halvoran::PlayFab {

using Configuration::PlayFabLoginConfigNode;
using Configuration::PlayFabLoginControllerDefinition;
using GameBackend::ILoginResult;
using Utility::ReflectionUtility;

// Keeps the pending result together with the two subscriptions that can complete it, so dropping
// this one object ends the listening as well.
struct PlayFabLoginService::ChoiceWait {
    TaskCompletionSource<std::optional<ControllerChoice>> source;
    ScopedSubscription succeeded;
    ScopedSubscription failed;
};

namespace {

// Sent as the function name in MergeAccount. It has to match a function known to the PlayFab
// title, otherwise the request ends in the error callback and the merge answers false.
constexpr const char* MergeFunctionName = "MasterAccountsMergeTitle";

std::string NotFoundText(const std::string& key) { return "Login controller '" + key + "' not found."; }

}  // namespace

PlayFabLoginService::PlayFabLoginService(Environment environment) : environment_(std::move(environment)) {}
PlayFabLoginService::~PlayFabLoginService() = default;

// May be null, since the environment can come without a data service; callers test the pointer
// before using it.
const std::shared_ptr<Data::IDataService>& PlayFabLoginService::DataService() const { return environment_.dataService; }

// --- initialization ---

void PlayFabLoginService::OnInitialize() {
    configNode_ = environment_.configNode;
    if (!configNode_) {
        Log::ErrorFormat("PlayFab Login Service found no configuration node '{0}'; its defaults are used.",
                         PlayFabLoginConfigNode::NodeKey);
        // An empty node replaces the missing one so that the creation and choice code can
        // dereference configNode_ without a check of its own.
        configNode_ = std::make_shared<PlayFabLoginConfigNode>();
    }
    CreateLoginControllers();
}

void PlayFabLoginService::CreateLoginControllers() {
    if (!configNode_->anonymousLoginControllerDefinition) {
        Log::ErrorFormat(
            "Anonymous login controller is undefined, but it is required that it's defined. It can be defined in '{0}'.",
            "PlayFabLoginConfigNode");
        // Leaving here skips the other definitions too, so the controller map stays empty and
        // every lookup by key gives null.
        return;
    }
    const auto& anonymous = *configNode_->anonymousLoginControllerDefinition;
    CreateLoginController(anonymous);
    // Fetched back through the map because creation can fail; the pointer is then null, and
    // ChooseLoginController and LogInAsync both allow for that.
    anonymousLoginController_ = GetLoginController(anonymous.key);
    // The order of this list matters later: ChooseLoginController walks it from the front and
    // takes the first controller that qualifies.
    for (const auto& definition : configNode_->loginControllersDefinitions) CreateLoginController(definition);
}

void PlayFabLoginService::CreateLoginController(const PlayFabLoginControllerDefinition& definition) {
    const Reflection::TypeInfo* type = ReflectionUtility::GetTypeIncludingFormerNames(definition.type);
    if (!type) {
        Log::ErrorFormat("Unable to find type '{0}' for login controller '{1}'.", definition.type, definition.key);
        // No map entry is made on this path, while the failures below store a null entry.
        // GetLoginController gives null for both, so callers see no difference.
        return;
    }
    ControllerPtr controller;
    // The type name comes from configuration: only a login controller may be made from it.
    if (!Reflection::TypeOf<PlayFabLoginController>().IsAssignableFrom(*type)) {
        Log::ErrorFormat("Type '{0}' for login controller '{1}' is not a PlayFabLoginController. The controller is not created.",
                         definition.type, definition.key);
    } else if (type->IsAbstract() || !type->CanCreateInstance()) {
        Log::ErrorFormat("Type '{0}' for login controller '{1}' cannot be created. The controller is not created.",
                         definition.type, definition.key);
    } else {
        controller = ReflectionUtility::CreateInstance<PlayFabLoginController>(type);
    }
    if (controller) {
        // The combined-info parameters come from the shared node, so every controller asks for the
        // same login data; only the authentication flag and the key differ by definition.
        controller->Configure(configNode_->loginCombinedInfoRequestParam, definition.loginToAuthenticationService,
                              definition.key);
        controller->SetEnvironment({DataService(), lifetime_.Handle(this)});
        // Only controllers derived from the game services base need this second environment; for
        // the others the cast gives null and the step is skipped.
        if (const auto gameServicesController = std::dynamic_pointer_cast<BaseGameServicesPlayFabLoginController>(controller))
            gameServicesController->SetGameServicesEnvironment({environment_.gameServices, configNode_});
    }
    // Runs for a null controller as well. A repeated key overwrites the earlier entry, so the last
    // definition with that key wins in lookups.
    loginControllers_[definition.key] = std::move(controller);
}

// --- keys and controllers ---

std::string PlayFabLoginService::AnonymousLoginControllerKey() const {
    // Can be called before initialization, hence the check of the node itself. An empty string
    // means that no anonymous controller is defined.
    return configNode_ && configNode_->anonymousLoginControllerDefinition ? configNode_->anonymousLoginControllerDefinition->key
                                                                          : std::string();
}

std::string PlayFabLoginService::DefaultLoginControllerKey() const {
    // An empty key stands for "no default": the link and unlink overloads without a key turn it
    // into a failed result, and the automatic choice skips its default step.
    return configNode_ ? configNode_->defaultLoginControllerKey : std::string();
}

PlayFabLoginService::ControllerPtr PlayFabLoginService::GetLoginController(const std::string& loginControllerKey) const {
    // Uses find so that asking for an unknown key never adds an entry. A stored null and a missing
    // key give the same answer.
    const auto found = loginControllers_.find(loginControllerKey);
    return found == loginControllers_.end() ? nullptr : found->second;
}

PlayFabLoginController::PlayFabLoginResultPtr PlayFabLoginService::LoginResult() const {
    // Follows the controller of the most recent login that was started, which stays current after
    // its login ends, whether or not it succeeded.
    return currentLoginController_ ? currentLoginController_->LoginResult() : nullptr;
}

std::optional<::PlayFab::ClientModels::EntityKey> PlayFabLoginService::EntityKey() const {
    const auto result = LoginResult();
    // Each link of the chain can be absent, for example before the first login, so all three are
    // tested before the entity is read.
    if (!result || !result->EntityToken || !result->EntityToken->Entity) return std::nullopt;
    return result->EntityToken->Entity;
}

std::shared_ptr<SmartProperty<bool>> PlayFabLoginService::GetDefaultContainerOneTimeCheckedProperty() {
    if (!defaultContainerOneTimeCheckedProperty_) {
        // Without a data service nothing is cached, so the next call tries again and null is
        // returned each time.
        if (const auto data = DataService())
            defaultContainerOneTimeCheckedProperty_ =
                data->GetProperty<bool>(DefaultContainerOneTimeCheckPropertyKey, false, data->DefaultLocalContainerKey());
    }
    return defaultContainerOneTimeCheckedProperty_;
}

void PlayFabLoginService::SetDefaultContainerOneTimeCheckProperty(bool value) {
    const auto property = GetDefaultContainerOneTimeCheckedProperty();
    const auto data = DataService();
    if (!property || !data) return;
    // The new value has to be set before the save, since SaveProperty gets only the key and not
    // the value.
    property->SetValue(value);
    data->SaveProperty(DefaultContainerOneTimeCheckPropertyKey);
}

// --- the automatic choice ---

Task<std::optional<PlayFabLoginService::ControllerChoice>> PlayFabLoginService::GetActiveLoginController() {
    using ChoiceTask = Task<std::optional<ControllerChoice>>;
    const auto data = DataService();
    // Without a data service there are no stored flags to wait for.
    if (!data) return ChoiceTask::FromResult(ChooseLoginController());
    const std::string localKey = data->DefaultLocalContainerKey();
    // With the container already loaded the choice is made at once and the returned task is
    // already complete; nothing is subscribed.
    if (data->IsContainerInitialized(localKey)) return ChoiceTask::FromResult(ChooseLoginController());

    auto waiting = std::make_shared<ChoiceWait>();
    // The callbacks hold the wait weakly. The wait owns the subscriptions and these own the
    // callbacks, so a strong pointer here would form a cycle that keeps all of them alive.
    std::weak_ptr<ChoiceWait> weakWaiting = waiting;
    // Ends the wait with the choice; the wait is dropped, its subscriptions with it.
    auto finish = [this, weakWaiting](bool loaded) {
        const auto state = weakWaiting.lock();
        if (!state) return;
        // Drops the owning reference before the result is published, so a continuation that starts
        // another login finds this wait already gone. The local pointer keeps the object alive
        // until the function ends.
        std::erase(choiceWaits_, state);
        state->succeeded.Reset();
        state->failed.Reset();
        // An empty optional means that the container failed to load. That differs from a choice
        // whose controller is null, and LogInAsync reports the two with different texts.
        state->source.TrySetResult(loaded ? std::optional<ControllerChoice>(ChooseLoginController()) : std::nullopt);
    };
    waiting->succeeded = data->ContainerInitializationSucceeded().Subscribe(
        lifetime_.Guard([finish, localKey](const std::string& key) {
            // The event reports containers by key, so those other than the default local one are
            // ignored and the wait goes on.
            if (key == localKey) finish(true);
        }));
    // The flags can never be read then: the login fails instead of waiting for ever.
    waiting->failed = data->ContainerInitializationFailed().Subscribe(
        lifetime_.Guard([finish, localKey](const std::string& key) {
            if (key == localKey) finish(false);
        }));
    // From here the list is the lasting owner of the wait. Without this entry the object would die
    // on return, along with its subscriptions, and the task would never complete.
    choiceWaits_.push_back(waiting);
    return waiting->source.GetTask();
}

// Picks in four steps: the first linked and available controller in configuration order, then a
// linked anonymous one, then the default one a single time, then anonymous regardless of its
// state. The result may carry a null controller, which the caller must check. Calling this can
// store the one-time flag, so it is not a mere query.
PlayFabLoginService::ControllerChoice PlayFabLoginService::ChooseLoginController() {
    for (const auto& definition : configNode_->loginControllersDefinitions) {
        const auto controller = GetLoginController(definition.key);
        if (controller && controller->IsLinked() && controller->IsAvailableToUse()) return {definition.key, controller};
    }
    const std::string anonymousKey = AnonymousLoginControllerKey();
    if (anonymousLoginController_ && anonymousLoginController_->IsLinked()) return {anonymousKey, anonymousLoginController_};

    const std::string defaultKey = DefaultLoginControllerKey();
    // Offers the default login once to a player with nothing linked. For example, with default key
    // "A" available and the stored flag false, the first call sets the flag and returns "A"; if
    // "A" is still unlinked at the next call, the flag is true and the anonymous controller is
    // returned.
    if (useDefaultControllerBeforeAnonymous_ && !defaultKey.empty()) {
        const auto controller = GetLoginController(defaultKey);
        const auto oneTimeCheck = GetDefaultContainerOneTimeCheckedProperty();
        if (controller && !controller->IsLinked() && controller->IsAvailableToUse() && oneTimeCheck &&
            !oneTimeCheck->Value()) {
            // Set before the login is even tried, so a cancelled or failed default login also uses
            // up the single attempt.
            SetDefaultContainerOneTimeCheckProperty(true);
            return {defaultKey, controller};
        }
    }
    return {anonymousKey, anonymousLoginController_};
}

// --- login ---

Task<PlayFabLoginService::LoginResultPtr> PlayFabLoginService::FailLogin(const std::string& text) {
    // Leaves isLoggedIn_ and the current controller as they were, so a rejected request does not
    // end an existing login. Logging is left to the caller, which knows the right severity.
    auto failed = std::make_shared<Halvoran::PlayFab::LoginResult>();
    failed->SetErrorMessage(text);
    // Stored before the pointer is moved into the task on the next line; after the move it would
    // be null.
    lastLoginResult_ = failed;
    return Task<LoginResultPtr>::FromResult(std::move(failed));
}

Task<PlayFabLoginService::LoginResultPtr> PlayFabLoginService::LogInAsync() {
    auto source = std::make_shared<TaskCompletionSource<LoginResultPtr>>();
    // The callback uses this and is therefore wrapped by lifetime_. The callbacks that capture
    // only the shared source do without the wrapper.
    GetActiveLoginController().Then(lifetime_.Guard([this, source](const std::optional<ControllerChoice>& choice) {
        Task<LoginResultPtr> login;
        if (!choice) {
            const std::string text = "PlayFab Login Service. Login failed: the default local data container '" +
                                     (DataService() ? DataService()->DefaultLocalContainerKey() : std::string()) +
                                     "' failed to load.";
            Log::Error(text);
            login = FailLogin(text);
        } else if (!choice->controller && !configNode_->anonymousLoginControllerDefinition) {
            const std::string text = "Login failed. Anonymous login controller is undefined. Check 'PlayFabLoginConfigNode' to define it.";
            Log::Error(text);
            login = FailLogin(text);
        } else if (!choice->controller) {
            Log::Warning(NotFoundText(choice->key));
            login = FailLogin(NotFoundText(choice->key));
        } else {
            login = LogIn(choice->key, choice->controller);
        }
        // Every branch above has assigned a task, so the outer task completes with the inner
        // result for failures and real logins alike.
        login.Then([source](const LoginResultPtr& result) { source->TrySetResult(result); });
    }));
    return source->GetTask();
}

// Skips the automatic choice: it neither waits for the local container nor touches the one-time
// flag.
Task<PlayFabLoginService::LoginResultPtr> PlayFabLoginService::LogInAsync(const std::string& loginControllerKey) {
    const auto controller = GetLoginController(loginControllerKey);
    if (!controller) {
        Log::Warning(NotFoundText(loginControllerKey));
        return FailLogin(NotFoundText(loginControllerKey));
    }
    return LogIn(loginControllerKey, controller);
}

Task<PlayFabLoginService::LoginResultPtr> PlayFabLoginService::LogIn(const std::string& key, const ControllerPtr& controller) {
    auto source = std::make_shared<TaskCompletionSource<LoginResultPtr>>();
    // Only one login may run at a time. A second request for the same controller joins the running
    // one, and a request for a different controller fails without disturbing it.
    if (currentLoginController_ && currentLoginController_->IsLoggingIn()) {
        if (currentLoginController_ == controller) {
            Log::Warning(
                "PlayFab Login Service Login called, while login request already in progress. This is unexpected, please "
                "check your code.");
            // The first caller keeps the state and the events; this one only waits for the result.
            controller->Login().Then(
                [source](const PlayFabLoginController::LoginResultPtr& result) { source->TrySetResult(result); });
            return source->GetTask();
        }
        // The controllers are compared by instance, and the text names the running one by its
        // dynamic type, since typeid on a dereferenced polymorphic pointer gives the actual class.
        const std::string text = Text::FormatWith(
            "PlayFab Login Service. Failing login request for '{0}' because login is already in progress using different "
            "login controller: '{1}'",
            controller->LoginIdentityProviderName(), FullTypeName(typeid(*currentLoginController_)));
        Log::Warning(text);
        return FailLogin(text);
    }
    Log::InfoFormat("PlayFab Login with '{0}'.", controller->LoginIdentityProviderName());
    // Set before Login is called, so that IsLoggingIn and LoginResult already refer to this
    // controller while the request runs, and also if the task completes immediately.
    currentLoginController_ = controller;
    currentLoginControllerKey_ = key;
    controller->Login().Then(
        lifetime_.Guard([this, source](const PlayFabLoginController::LoginResultPtr& result) {
            const LoginResultPtr outcome = result;
            lastLoginResult_ = outcome;
            // A null outcome counts as a failure and reaches the failure event as null. A failed
            // new login also clears the flag left by an earlier successful one.
            isLoggedIn_ = outcome && outcome->IsSuccessful();
            (isLoggedIn_ ? loginSucceeded_ : loginFailed_).Invoke(outcome);
            source->TrySetResult(outcome);
        }));
    return source->GetTask();
}

// --- link and unlink ---

Task<PlayFabLoginService::AccountLinkResultPtr> PlayFabLoginService::LinkAsync(
    AccountLinkConflictCallback accountLinkConflict, AccountLinkConflictResolvedCallback accountLinkConflictResolved) {
    // Linking without a key means the configured default controller; there is no fallback to the
    // anonymous one.
    const std::string key = DefaultLoginControllerKey();
    if (key.empty()) {
        const std::string text = "Link failed. Default login controller is undefined. Check 'PlayFabLoginConfigNode' to define it.";
        Log::Error(text);
        return Task<AccountLinkResultPtr>::FromResult(AccountLinkResult::Failed(text));
    }
    return LinkAsync(key, std::move(accountLinkConflict), std::move(accountLinkConflictResolved));
}

Task<PlayFabLoginService::AccountLinkResultPtr> PlayFabLoginService::LinkAsync(
    const std::string& loginControllerKey, AccountLinkConflictCallback accountLinkConflict,
    AccountLinkConflictResolvedCallback accountLinkConflictResolved) {
    const auto controller = GetLoginController(loginControllerKey);
    if (!controller) {
        Log::Warning(NotFoundText(loginControllerKey));
        return Task<AccountLinkResultPtr>::FromResult(AccountLinkResult::Failed(NotFoundText(loginControllerKey)));
    }
    return LinkAccount(controller, std::move(accountLinkConflict), std::move(accountLinkConflictResolved));
}

Task<PlayFabLoginService::AccountLinkResultPtr> PlayFabLoginService::LinkAccount(
    const ControllerPtr& controller, AccountLinkConflictCallback accountLinkConflict,
    AccountLinkConflictResolvedCallback accountLinkConflictResolved) {
    // The flag covers all controllers, so a link through one blocks a link through any other until
    // the first has finished.
    if (isLinking_) {
        const std::string text =
            "PlayFab Login Service AccountLink already in progress. Cannot start two account link processes at once.";
        Log::Error(text);
        return Task<AccountLinkResultPtr>::FromResult(AccountLinkResult::Failed(text));
    }
    Log::InfoFormat("PlayFab LinkAccount with '{0}'.", controller->LoginIdentityProviderName());
    // Raised before the controller is called; if its task completes immediately, the callback's
    // reset then comes last and the flag does not stay stuck at true.
    isLinking_ = true;
    auto source = std::make_shared<TaskCompletionSource<AccountLinkResultPtr>>();
    controller->LinkAccount(std::move(accountLinkConflict), std::move(accountLinkConflictResolved))
        .Then(lifetime_.Guard([this, source](const PlayFabLoginController::AccountLinkResultPtr& result) {
            // Cleared before the result is published, so a continuation may start the next link
            // straight away.
            isLinking_ = false;
            source->TrySetResult(result);
        }));
    return source->GetTask();
}

Task<PlayFabLoginService::AccountLinkResultPtr> PlayFabLoginService::UnlinkAsync() {
    const std::string key = DefaultLoginControllerKey();
    if (key.empty()) {
        const std::string text =
            "Unlink failed. Default login controller is undefined. Check 'PlayFabLoginConfigNode' to define it.";
        Log::Error(text);
        return Task<AccountLinkResultPtr>::FromResult(AccountLinkResult::Failed(text));
    }
    return UnlinkAsync(key);
}

Task<PlayFabLoginService::AccountLinkResultPtr> PlayFabLoginService::UnlinkAsync(const std::string& loginControllerKey) {
    const auto controller = GetLoginController(loginControllerKey);
    if (!controller) {
        Log::Warning(NotFoundText(loginControllerKey));
        return Task<AccountLinkResultPtr>::FromResult(AccountLinkResult::Failed(NotFoundText(loginControllerKey)));
    }
    return UnlinkAccount(controller);
}

// Changes no state of the service, neither isLinking_ nor the login fields; it only logs the
// request and passes the controller's result on.
Task<PlayFabLoginService::AccountLinkResultPtr> PlayFabLoginService::UnlinkAccount(const ControllerPtr& controller) {
    Log::InfoFormat("PlayFab Unlink from '{0}'.", controller->LoginIdentityProviderName());
    auto source = std::make_shared<TaskCompletionSource<AccountLinkResultPtr>>();
    controller->UnlinkAccount().Then(
        [source](const PlayFabLoginController::AccountLinkResultPtr& result) { source->TrySetResult(result); });
    return source->GetTask();
}

bool PlayFabLoginService::IsLinked(const std::string& loginControllerKey) {
    const auto controller = GetLoginController(loginControllerKey);
    if (!controller) {
        Log::Warning(NotFoundText(loginControllerKey));
        // False therefore also covers an unknown key; only the warning in the log tells it from a
        // known controller that is not linked.
        return false;
    }
    return controller->IsLinked();
}

Task<bool> PlayFabLoginService::SetLinkedState(const std::string& loginControllerKey, bool linkedState) {
    const auto controller = GetLoginController(loginControllerKey);
    if (!controller) {
        Log::Warning(NotFoundText(loginControllerKey));
        // An unknown key is answered here with false and no state is changed.
        return Task<bool>::FromResult(false);
    }
    Log::InfoFormat("PlayFab SetLinkedState of '{0}' to '{1}'.", controller->LoginIdentityProviderName(),
                    linkedState);
    return controller->SetLinkedState(linkedState);
}

// --- merge ---

Task<bool> PlayFabLoginService::MergeAccount(const std::string& fromAccount, const std::string& toAccount,
                                             const std::string& controllerName, GameBackend::BackendLoginType loginType) {
    using Serialization::Json::GeneralObject;
    // The reason combines both origins in one text: a login type named "T" and a controller named
    // "C" give "Merge by T by controller C".
    const GeneralObject parameter = GeneralObject::MakeDictionary({
        {"AccountFrom", GeneralObject::FromText(fromAccount)},
        {"AccountTo", GeneralObject::FromText(toAccount)},
        {"GameTitleId", GeneralObject::FromText(::PlayFab::PlayFabSettings::TitleId())},
        {"Reason", GeneralObject::FromText("Merge by " + GameBackend::BackendLoginTypeName(loginType) + " by controller " +
                                           controllerName)},
    });
    ::PlayFab::CloudScriptModels::ExecuteFunctionRequest request;
    request.FunctionName = MergeFunctionName;
    // The parameter travels as one JSON text rather than as a structured object, so the function
    // receives a string that it has to parse.
    request.FunctionParameter = Serialization::Json::Json::SerializeToString(parameter);

    // Shared by the success and error callbacks, whichever runs; neither refers to the service, so
    // the answer can arrive without it.
    auto source = std::make_shared<TaskCompletionSource<bool>>();
    ::PlayFab::PlayFabCloudScriptAPI::ExecuteFunction(
        std::move(request),
        [source](const ::PlayFab::CloudScriptModels::ExecuteFunctionResult& result) {
            // A completed call is not yet a completed merge: the function reports its own outcome
            // in the body, which is parsed and checked before the task gets its answer.
            const auto answer = ProcessAzureFailResponseCoreDeserialize(result.FunctionResult);
            source->TrySetResult(ProcessAzureFailCheck(answer.get()));
        },
        // The backend service decides whether to retry.
        [source](const ::PlayFab::PlayFabError&) { source->TrySetResult(false); });
    return source->GetTask();
}

namespace {

using Serialization::Json::GeneralObject;

// The value as a boolean the way the merge function's answers mean it: a boolean, a text
// "true" or "false" in any letter case, or a number that is not zero.
bool ConvertsToTrue(const GeneralObject& value) {
    switch (value.GetKind()) {
        case GeneralObject::Kind::Boolean: return value.AsBoolean();
        case GeneralObject::Kind::Integer:
        case GeneralObject::Kind::Number: return value.AsNumber() != 0;
        case GeneralObject::Kind::Text: {
            bool parsed = false;
            // Text that does not parse as a boolean counts as false, so both the parse and the
            // parsed value must hold.
            return Text::TryParseBoolean(value.AsText(), parsed) && parsed;
        }
        // Null, lists and dictionaries are not read as a yes, even when they have content.
        default: return false;
    }
}

// Renders an error code for the log whatever its JSON type: 12 gives "12", true gives "True", and
// a nested object gives its JSON. A missing value and a JSON null both give an empty text.
std::string AsText(const GeneralObject* value) {
    if (!value) return {};
    switch (value->GetKind()) {
        case GeneralObject::Kind::Text: return value->AsText();
        case GeneralObject::Kind::Boolean: return value->AsBoolean() ? "True" : "False";
        // Whole numbers stay apart from the double path, so large codes are printed with all their
        // digits.
        case GeneralObject::Kind::Integer: return std::to_string(value->AsInteger());
        case GeneralObject::Kind::Number: {
            std::string text;
            Text::NumberFormatter::AppendDouble(text, value->AsNumber(), {});
            return text;
        }
        case GeneralObject::Kind::Null: return {};
        default: return Serialization::Json::Json::SerializeToString(*value);
    }
}

}  // namespace

std::shared_ptr<GeneralObject> PlayFabLoginService::ProcessAzureFailResponseCoreDeserialize(std::string_view answer) {
    try {
        auto read = Serialization::Json::Json::DeserializeFromString<GeneralObject>(answer);
        // Valid JSON of another shape, such as [1] or 5, is refused here without a log line,
        // because the caller looks up entries by name.
        if (read && read->GetKind() != GeneralObject::Kind::Dictionary) return nullptr;
        return read;
    } catch (const Serialization::Json::InvalidJsonFormatException& error) {
        Log::Error(std::string("Can't deserialize as object: ") + error.what());
        return nullptr;
    }
}

// The merge counts as done only on an explicit yes. {"success":"true"} gives true, while
// {"success":false,"tkErrorCode":12} logs the message ending in 12 and gives false. With a null
// answer the message ends without a code.
bool PlayFabLoginService::ProcessAzureFailCheck(const GeneralObject* answer) {
    const GeneralObject* success = answer ? answer->Find("success") : nullptr;
    if (success && ConvertsToTrue(*success)) return true;
    Log::Error("Error on player device get Merge result " + AsText(answer ? answer->Find("tkErrorCode") : nullptr));
    return false;
}

}  // namespace Halvoran::PlayFab
