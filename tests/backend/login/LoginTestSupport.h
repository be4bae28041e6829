/*
 * Replaces the login's surroundings with in-memory parts that a test steers: a store of bool
 * flags, a controller that queues its requests, and a fixture that connects both to the login
 * service. A flag lives as a property, reaches the saved map through SaveProperty(), and is read
 * back from there when a property is created after NewRun(). Requests to the controller wait until
 * the test answers or fails the oldest one, and their callbacks run inside that answering call.
 * The fixture leaves starting the service to the test, so configuration and saved flags have to be
 * in place before Start().
 */
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "backend/login/LoginTypes.h"
#include "backend/login/PlayFabLoginConfigNode.h"
#include "backend/login/PlayFabLoginController.h"
#include "backend/login/PlayFabLoginService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/utility/ReflectionUtility.h"
#include "server/api/ClientModels.h"
#include "server/api/PlayFabError.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace LoginTests {

// The device's store as the login sees it: bool flags in memory, a default local container
// that loads when the test says so, and saves that answer at once or when the test says so.
// A new run forgets the live properties and keeps what was saved.
class FakeLoginDataService : public Halvoran::Data::IDataService {
public:
    // The one container this store knows; it is also given out as the default container.
    static constexpr const char* LocalKey = "Local";

    // --- what the tests steer and read ---
    bool localInitialized = true;
    // Read when a save is answered, not when it is asked for. With answerSavesLater set, a test
    // can still change the outcome before AnswerSaves().
    bool savesSucceed = true;
    // When false, the callback runs before SaveProperty() returns; when true, it waits for
    // AnswerSaves().
    bool answerSavesLater = false;
    // Keys in the order their saves were requested, with repeats and failed saves included.
    // Store() adds nothing here.
    std::vector<std::string> savedKeys;

    // The state changes before the event is raised, so a handler that asks
    // IsContainerInitialized() gets the new answer.
    void LoadLocalContainer(bool success) {
        localInitialized = success;
        (success ? succeeded_ : failed_).Invoke(LocalKey);
    }
    void AnswerSaves() {
        // Taken out of the member first, because a callback may save again. That save joins
        // pendingSaves_ for the next AnswerSaves() and does not disturb the vector being walked.
        auto pending = std::move(pendingSaves_);
        // A moved-from vector is valid but its content is unspecified; clearing makes it certainly
        // empty.
        pendingSaves_.clear();
        for (auto& answer : pending) answer();
    }
    // The saved value of the key; none when it was never saved.
    std::optional<bool> Saved(const std::string& key) const {
        const auto found = saved_.find(key);
        return found == saved_.end() ? std::nullopt : std::optional<bool>(found->second);
    }
    // Writes the saved value directly, as if left by an earlier run. A property that is already
    // live keeps its value until NewRun(), so this belongs before the first read of the key.
    void Store(const std::string& key, bool value) { saved_[key] = value; }
    // Reads the live property, which differs from Saved() while a change has not been saved.
    bool Value(const std::string& key) {
        const auto property = GetProperty<bool>(key, false, std::string(LocalKey));
        return property && property->Value();
    }
    // Saves still pending are dropped: they never reach saved_ and their callbacks never run. The
    // saved flags, the steering switches and the event handlers stay as they are.
    void NewRun() {
        properties_.clear();
        pendingSaves_.clear();
        savedKeys.clear();
    }

    // --- ICoreServiceBase / IAsyncCoreService ---
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    // Nothing in this class raises this event; the five lifecycle accessors share it.
    Halvoran::Event<>& WillInitialize() override { return none_; }
    Halvoran::Event<>& InitializationSucceeded() override { return none_; }
    Halvoran::Event<>& InitializationFailed() override { return none_; }
    Halvoran::Event<>& WillDeinitialize() override { return none_; }
    Halvoran::Event<>& Deinitialized() override { return none_; }

    // --- IDataService: what the login uses ---
    Halvoran::Event<const std::string&>& ContainerInitializationSucceeded() override { return succeeded_; }
    Halvoran::Event<const std::string&>& ContainerInitializationFailed() override { return failed_; }
    std::string DefaultLocalContainerKey() const override { return LocalKey; }
    // Both parts are needed: another container's key gets false even when the local one has
    // loaded.
    bool IsContainerInitialized(const std::string& containerKey) const override {
        return containerKey == LocalKey && localInitialized;
    }
    // Works in two steps: the value is taken now, and the outcome is settled when the answer runs.
    // A key with no live property, or with one that is not a bool, is saved as false.
    void SaveProperty(const std::string& propertyKey, KeyCallback callback = {}) override {
        // Noted before the outcome is known, so that tests can count failed attempts too.
        savedKeys.push_back(propertyKey);
        const auto property = properties_.find(propertyKey);
        // The flag is copied into the lambda here. If the property is true now and turns false
        // before AnswerSaves(), true is what gets saved.
        auto answer = [this, propertyKey, callback, value = property != properties_.end() && Flag(property->second)] {
            // Stored ahead of the callback, so a callback that reads Saved() finds the new value.
            // A failed save leaves the earlier one in place.
            if (savesSucceed) saved_[propertyKey] = value;
            if (callback) callback(propertyKey, savesSucceed);
        };
        if (answerSavesLater)
            pendingSaves_.push_back(std::move(answer));
        else
            answer();
    }

    // --- IDataService: the rest, unused by the login ---
    Halvoran::Event<const std::string&>& WillInitializeContainer() override { return unused_; }
    Halvoran::Event<const std::string&>& DataFormatError() override { return unused_; }
    Halvoran::Event<const std::string&>& WillSaveContainer() override { return unused_; }
    Halvoran::Event<const std::string&>& SavingContainerSucceeded() override { return unused_; }
    Halvoran::Event<const std::string&>& SavingContainerFailed() override { return unused_; }
    Halvoran::Event<const std::string&>& PropertyCreated() override { return unused_; }
    Halvoran::Event<const std::string&>& PropertyRemoved() override { return unused_; }
    Halvoran::Event<const std::string&>& PropertyDeleted() override { return unused_; }
    Halvoran::Event<const std::string&>& WillSaveProperty() override { return unused_; }
    Halvoran::Event<const std::string&>& SavingPropertySucceeded() override { return unused_; }
    Halvoran::Event<const std::string&>& SavingPropertyFailed() override { return unused_; }
    Halvoran::Event<const std::string&>& DataSaveError() override { return unused_; }
    Halvoran::Event<const std::shared_ptr<Halvoran::Data::IDataConflict>&>& DataConflict() override { return conflict_; }
    Halvoran::Event<const std::shared_ptr<Halvoran::Data::IDataConflictResolutionStatus>&>& DataConflictResolutionFinished()
        override {
        return conflictFinished_;
    }
    DataConflictLegacyEvent& DataConflictLegacy() override { return legacy_; }
    std::optional<std::string> CurrentProfileKey() const override { return std::nullopt; }
    std::string DefaultContainerKey() const override { return LocalKey; }
    std::string DefaultCloudContainerKey() const override { return {}; }
    std::string InternalContainerKey() const override { return {}; }
    bool IsResolvingConflict() const override { return false; }
    bool IsContainerInitializing(const std::string&) const override { return false; }
    void InitializeDataContainer(const std::string&, Callback = {}) override {}
    void DeinitializeDataContainer(const std::string&, Callback = {}) override {}
    using IDataService::GetProperty;
    // Declaring this override would hide the base class's other GetProperty overloads, including
    // the one Value() calls; the using-declaration above keeps them visible.
    std::shared_ptr<Halvoran::ISmartProperty> GetProperty(const std::string&, const Halvoran::Reflection::TypeInfo&,
                                                          const std::any&, const std::string&) override {
        return nullptr;
    }
    PropertyMap GetProperties(const std::string&) const override { return {}; }
    bool RemoveProperty(const std::string&) override { return false; }
    void DeleteProperty(const std::string&, Callback = {}) override {}
    void DeleteProperties(const std::vector<std::string>&, Callback = {}) override {}
    bool ContainsPropertyKey(const std::string& key) const override { return properties_.count(key) > 0; }
    const Halvoran::Reflection::TypeInfo* GetPropertyType(const std::string&) const override { return nullptr; }
    const Halvoran::Reflection::TypeInfo* GetPropertyValueType(const std::string&) const override { return nullptr; }
    bool IsPersistanceSupported(const std::string&) const override { return true; }
    bool IsContainerAvailable(const std::string&) const override { return true; }
    bool HasContainer(const std::string& containerKey) const override { return containerKey == LocalKey; }
    // Answers yes for whatever container is named, and does so before returning.
    void CanSave(const std::string& containerKey, KeyCallback callback) override {
        if (callback) callback(containerKey, true);
    }
    // Like the other empty stubs that take a callback, this one drops it, so code that waits for
    // the answer would wait forever.
    void SaveAll(Callback = {}) override {}
    void SaveAllImmediately(Callback = {}) override {}
    void Save(const std::string&, KeyCallback = {}) override {}
    void SaveImmediately(const std::string&, KeyCallback = {}) override {}
    // Takes the same path as a plain save, so savedKeys, savesSucceed and answerSavesLater apply
    // here too.
    void SavePropertyImmediately(const std::string& propertyKey, KeyCallback callback = {}) override {
        SaveProperty(propertyKey, std::move(callback));
    }
    void MoveProperties(const std::string&, const std::string&, Callback = {}) override {}
    void SwitchProfile(const std::string&) override {}
    void GetProfileState(const std::string&, ProfileStateCallback) override {}
    void GetProfileState(const std::string&, const std::string&, ProfileStateCallback) override {}
    void GetProfilesStates(ProfileStatesCallback) override {}
    void ClearProfileData(const std::string&, Callback = {}) override {}
    void ClearProfileData(const std::string&, const std::string&, Callback = {}) override {}
    std::vector<std::string> GetProfilesKeys() const override { return {}; }
    std::shared_ptr<const Halvoran::Data::IProfile> GetProfile(const std::string&) const override { return nullptr; }
    std::vector<std::shared_ptr<const Halvoran::Data::IProfile>> GetProfiles() const override { return {}; }
    void ClearAllAndQuit() override {}
    void ClearAndQuit(const std::string&) override {}
    void ClearAllAndReinitialize(Callback = {}) override {}
    void ClearAndReinitialize(const std::string&, Callback = {}) override {}
    void ClearAll(Callback = {}) override {}
    void Clear(const std::string&, Callback = {}) override {}
    bool IsDataFormatCorrect(const std::string&) const override { return true; }

protected:
    // Creates a property on first request and hands out the same object afterwards, so a change
    // made by one holder is seen by the others. The container key is ignored: equal keys in
    // different containers would share one property.
    std::shared_ptr<Halvoran::ISmartProperty> GetPropertyObject(const std::string& key, const std::optional<std::string>&,
                                                                const SmartPropertyFactory& create) override {
        // Inserts a null pointer for a new key, which the block below replaces.
        auto& property = properties_[key];
        if (!property) {
            property = create();
            // A saved flag wins over the caller's default: with true saved and a default of false,
            // the new property starts as true. Without a saved entry, or for a property that is
            // not a bool, the default stays.
            const auto saved = saved_.find(key);
            if (saved != saved_.end())
                if (auto flag = std::dynamic_pointer_cast<Halvoran::SmartProperty<bool>>(property))
                    flag->SetValue(saved->second);
        }
        return property;
    }
    // Made anew on each call and not entered in properties_, so saved flags are not loaded into it
    // and SaveProperty() does not find it.
    std::shared_ptr<Halvoran::ISmartProperty> GetTemporaryPropertyObject(const std::string&,
                                                                         const SmartPropertyFactory& create) override {
        return create();
    }
    void LogPropertyTypeMismatch(const std::string&) const override {}

private:
    // Gives false for a null pointer as well as for a property of another type, since the cast
    // yields null in both cases.
    static bool Flag(const std::shared_ptr<Halvoran::ISmartProperty>& property) {
        const auto flag = std::dynamic_pointer_cast<Halvoran::SmartProperty<bool>>(property);
        return flag && flag->Value();
    }

    // The properties of the current run. Holders share ownership, so an object obtained before
    // NewRun() stays valid but is no longer the one the store saves.
    std::map<std::string, std::shared_ptr<Halvoran::ISmartProperty>> properties_;
    // Stands for what is on the device's disk, and therefore survives NewRun().
    std::map<std::string, bool> saved_;
    std::vector<std::function<void()>> pendingSaves_;
    Halvoran::Event<> none_;
    Halvoran::Event<const std::string&> succeeded_;
    Halvoran::Event<const std::string&> failed_;
    Halvoran::Event<const std::string&> unused_;
    Halvoran::Event<const std::shared_ptr<Halvoran::Data::IDataConflict>&> conflict_;
    Halvoran::Event<const std::shared_ptr<Halvoran::Data::IDataConflictResolutionStatus>&> conflictFinished_;
    DataConflictLegacyEvent legacy_;
};

// A controller whose PlayFab requests wait for the test to answer them. What it stands for
// (provider, availability, platform user) is set per test through Script.
class ScriptedLoginController : public Halvoran::PlayFab::PlayFabLoginController {
public:
    // The name used both for the registration and in the fixture's controller definitions; the two
    // have to agree for the service to create this class.
    static constexpr const char* TypeName = "LoginTests.ScriptedLoginController";

    // Read afresh at each query, so a test can change what the controller reports between two
    // calls.
    struct Script {
        ::PlayFab::ClientModels::LoginIdentityProvider provider = ::PlayFab::ClientModels::LoginIdentityProvider::Custom;
        Halvoran::GameBackend::BackendLoginType loginType = Halvoran::GameBackend::BackendLoginType::CustomDeviceId;
        bool available = true;
        // Ends up in the linked-property key; LoginServiceFixture::LinkedKey() relies on this
        // exact default.
        std::string platformUserId = "user";
    };
    struct LoginCall {
        AuthenticationContextPtr context;
        LoginResultCallback result;
        ErrorCallback error;
    };
    // Serves unlink requests as well, where force has no meaning and is stored as false.
    struct LinkCall {
        bool force = false;
        LinkResultCallback result;
        ErrorCallback error;
    };

    using PlayFabLoginController::PlayFabLoginController;
    using PlayFabLoginController::Login;

    Halvoran::GameBackend::BackendLoginType ControllerBackendLoginType() const override { return script.loginType; }
    std::string PlatformUserId() const override { return script.platformUserId; }
    ::PlayFab::ClientModels::LoginIdentityProvider LoginIdentityProvider() const override { return script.provider; }
    bool IsAvailableToUse() const override { return script.available; }
    void Login(AuthenticationContextPtr customAuthenticationContext, LoginResultCallback resultCallback,
               ErrorCallback errorCallback) override {
        // Nothing is called back here, so the login stays in progress until AnswerLogin() or
        // FailLogin().
        logins.push_back({std::move(customAuthenticationContext), std::move(resultCallback), std::move(errorCallback)});
        // Goes on counting after requests are answered, whereas logins holds just those still
        // waiting.
        ++loginCount;
    }
    void Link(bool force, LinkResultCallback resultCallback, ErrorCallback errorCallback) override {
        links.push_back({force, std::move(resultCallback), std::move(errorCallback)});
        // Keeps the history that links loses as requests are answered: an ordinary link followed
        // by a forced one leaves false, true.
        forces.push_back(force);
    }
    void Unlink(LinkResultCallback resultCallback, ErrorCallback errorCallback) override {
        unlinks.push_back({false, std::move(resultCallback), std::move(errorCallback)});
        ++unlinkCount;
    }
    // For the controller named "Games" with the default user this gives "linked_Games_user".
    std::string GetIsLinkedPropertyKey() const override { return "linked_" + Name() + "_" + script.platformUserId; }

    // Answers the oldest waiting request of that kind.
    void AnswerLogin(::PlayFab::ClientModels::LoginResult result) {
        // The request leaves the queue before its callback runs, so a callback that starts another
        // login adds to a queue that no longer holds this one.
        auto call = Take(logins);
        call.result(result);
    }
    void FailLogin(::PlayFab::PlayFabError error) {
        auto call = Take(logins);
        call.error(error);
    }
    // The temporary that Take() returns lives until the end of the full expression, so the
    // callback stays alive while it runs.
    void AnswerLink() { Take(links).result(); }
    void FailLink(::PlayFab::PlayFabError error) { Take(links).error(error); }
    void AnswerUnlink() { Take(unlinks).result(); }
    void FailUnlink(::PlayFab::PlayFabError error) { Take(unlinks).error(error); }


    Script script;
    std::deque<LoginCall> logins;
    std::deque<LinkCall> links;
    std::deque<LinkCall> unlinks;
    int loginCount = 0;
    int unlinkCount = 0;
    std::vector<bool> forces;

private:
    template <typename C>
    static C Take(std::deque<C>& calls) {
        // Calling front() on an empty deque is undefined behavior; the exception makes a wrong
        // order of steps in a test show up as a clear failure.
        if (calls.empty()) throw std::logic_error("no request of that kind waits for an answer");
        C call = std::move(calls.front());
        calls.pop_front();
        return call;
    }
};

// Registers the login area and the scripted controller in the program's registry.
inline void RegisterScriptedLoginTypes() {
    // The fixture's SetUp() comes here for each test, so the same types are registered repeatedly
    // in one shared registry.
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::Backend::RegisterBackendLoginTypes(registry);
    registry.Class<ScriptedLoginController>(ScriptedLoginController::TypeName, "Tests")
        .Base<Halvoran::PlayFab::PlayFabLoginController>();
}

inline ::PlayFab::PlayFabError PlayFabErrorOf(::PlayFab::PlayFabErrorCode code, std::string message = "refused") {
    ::PlayFab::PlayFabError error;
    error.Error = code;
    error.ErrorMessage = std::move(message);
    return error;
}

// A login result of the player; with a device id on the account when asked.
inline ::PlayFab::ClientModels::LoginResult PlayFabLogin(const std::string& playFabId, bool hasDeviceId = false,
                                                         const std::string& displayName = {}) {
    ::PlayFab::ClientModels::LoginResult result;
    result.PlayFabId = playFabId;
    result.SessionTicket = "ticket-of-" + playFabId;
    ::PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload payload;
    ::PlayFab::ClientModels::UserAccountInfo account;
    account.PlayFabId = playFabId;
    // Left unset otherwise, so code that looks for a linked device finds no device info at all,
    // not an empty one.
    if (hasDeviceId) account.AndroidDeviceInfo = ::PlayFab::ClientModels::UserAndroidDeviceInfo{"device"};
    payload.AccountInfo = account;
    // Without a display name the payload has no profile, which differs from a profile whose name
    // is empty.
    if (!displayName.empty()) {
        ::PlayFab::ClientModels::PlayerProfileModel profile;
        profile.PlayerId = playFabId;
        profile.DisplayName = displayName;
        payload.PlayerProfile = profile;
    }
    result.InfoResultPayload = payload;
    return result;
}

inline constexpr const char* OneTimeCheck = "PlayFabLoginController_DefaultOneTimeCheck";

// What a task answered; none while it runs.
template <typename T>
struct Answer {
    std::optional<T> value;
    // The callback keeps a pointer to this object, so the Answer must neither move nor go away
    // before the task completes; a copy made earlier would stay empty.
    explicit Answer(const Halvoran::Task<T>& task) {
        task.Then([this](const T& result) { value = result; });
    }
};

// The service over the scripted store: anonymous "Device", the listed "Games" (the default),
// both scripted controllers.
class LoginServiceFixture : public ::testing::Test {
protected:
    using PlayFabLoginService = Halvoran::PlayFab::PlayFabLoginService;
    using PlayFabLoginConfigNode = Halvoran::PlayFab::Configuration::PlayFabLoginConfigNode;
    using PlayFabLoginControllerDefinition = Halvoran::PlayFab::Configuration::PlayFabLoginControllerDefinition;
    using LoginIdentityProvider = ::PlayFab::ClientModels::LoginIdentityProvider;
    using LoginResultPtr = PlayFabLoginService::LoginResultPtr;

    // Prepares the parts but does not start the service, so a test can still edit the node or
    // store flags that Initialize() should find.
    void SetUp() override {
        // Comes before Start(), because the definitions below name the controller class by its
        // registered type name.
        RegisterScriptedLoginTypes();
        data = std::make_shared<FakeLoginDataService>();
        node = std::make_shared<PlayFabLoginConfigNode>();
        node->anonymousLoginControllerDefinition = PlayFabLoginControllerDefinition{"Device", ScriptedLoginController::TypeName, true};
        node->loginControllersDefinitions = {{"Games", ScriptedLoginController::TypeName, true}};
        // Has to match a key in the definitions above to select a controller.
        node->defaultLoginControllerKey = "Games";
    }

    void Start() {
        service = std::make_shared<PlayFabLoginService>(PlayFabLoginService::Environment{data, node, {}});
        service->Initialize();
        // Both pointers are null until this point, and stay null when the test's configuration has
        // no such controller; hence the checks below.
        device = Controller("Device");
        games = Controller("Games");
        // Set after Initialize(), so during initialization both controllers still report the
        // default provider, Custom.
        if (device) device->script.provider = LoginIdentityProvider::AndroidDevice;
        if (games) games->script.provider = LoginIdentityProvider::GooglePlay;
        // Records the service's state as it is inside the handler. "succeeded logged-in last"
        // means that the login state and the last result were already updated when the event was
        // raised. Events raised during Initialize() come too early to be recorded.
        service->LoginSucceeded().Add([this](const LoginResultPtr& result) {
            events.push_back(std::string("succeeded") + (service->IsLoggedIn() ? " logged-in" : " logged-out") +
                             (service->LastLoginResult() == result ? " last" : " other"));
        });
        service->LoginFailed().Add([this](const LoginResultPtr& result) {
            events.push_back(std::string("failed") + (service->IsLoggedIn() ? " logged-in" : " logged-out") +
                             (service->LastLoginResult() == result ? " last" : " other"));
        });
    }

    // Null also when the service's controller is of another class.
    std::shared_ptr<ScriptedLoginController> Controller(const std::string& key) const {
        return std::dynamic_pointer_cast<ScriptedLoginController>(service->GetLoginController(key));
    }
    // Spells out what GetIsLinkedPropertyKey() returns for the default platform user; a test that
    // changes platformUserId has to build the key itself.
    static std::string LinkedKey(const std::string& name) { return "linked_" + name + "_user"; }

    TestSupport::LogCapture log;
    std::shared_ptr<FakeLoginDataService> data;
    std::shared_ptr<PlayFabLoginConfigNode> node;
    std::shared_ptr<PlayFabLoginService> service;
    std::shared_ptr<ScriptedLoginController> device;
    std::shared_ptr<ScriptedLoginController> games;
    std::vector<std::string> events;
};

}  // namespace LoginTests
