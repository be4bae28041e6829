/*
 * Answers backend calls from the fake's own members. Getters that return references hand out
 * stored empties, and event accessors hand out the one Event object on which the code under test
 * subscribes and the test invokes. Some flags are public fields behind their getter and setter, so
 * a test can preset them or read back what the code wrote. Log-in and unlink run their callback
 * inside the call and tasks come back already finished, so a caller learns of the failure without
 * waiting. Rewards are passed straight on as an event, while maintenance checks are merely
 * counted.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/IBackendService.h"

namespace TestSupport {

// A backend client that is never ready and calls nothing, for tests of the code that talks to
// IBackendService: every query yields the empty value, every task completes at once with a
// failure, and the events are raised only by the test. A fake overrides what its test looks at.
class FakeBackendServiceBase : public virtual Halvoran::GameBackend::IBackendService {
public:
    using BackendLoginType = Halvoran::GameBackend::BackendLoginType;
    using RewardData = Halvoran::GameBackend::RewardData;

    bool IsReady() const override { return false; }
    int ServerVersion() const override { return 0; }
    bool AllowCompression() const override { return false; }
    std::string PlayerId() const override { return {}; }
    // The returned reference must outlive the call, so it points to a member; the account titles
    // share the same empty map.
    const std::map<std::string, std::string>& ApplicationData() const override { return emptyMap_; }
    const std::map<std::string, std::string>& AccountTitles() const override { return emptyMap_; }
    const std::vector<std::string>& PlayerTags() const override { return emptyList_; }
    const std::vector<std::string>& PlayerSegments() const override { return emptyList_; }
    bool IntervalDataFlag() const override { return false; }
    // Drops the value: IntervalDataFlag still answers false after a call with true. The block and
    // force-request setters below do keep theirs.
    void SetIntervalDataFlag(bool) override {}
    bool IntervalDataBlock() const override { return intervalDataBlock; }
    void SetIntervalDataBlock(bool value) override { intervalDataBlock = value; }
    bool IntervalDataForceRequest() const override { return intervalDataForceRequest; }
    void SetIntervalDataForceRequest(bool value) override { intervalDataForceRequest = value; }
    bool CanTryLinkToGameServices() const override { return canTryLinkToGameServices; }
    void SetCanTryLinkToGameServices(bool value) override { canTryLinkToGameServices = value; }
    // Null, like the two SmartProperty pointers below, so a test whose code reads through them has
    // to override these.
    std::shared_ptr<const Halvoran::GameBackend::BackendClientConfig> BackendClientConfig() const override {
        return nullptr;
    }
    Halvoran::GameBackend::IntervalDataRefreshFlagsCallbackList& GetIntervalDataRefreshFlags() override {
        return refreshFlags_;
    }
    // An optional without a value, which a caller can tell apart from a list that is present but
    // empty.
    const std::optional<std::vector<Halvoran::GameBackend::ExperimentVariable>>& playerExperimentVariables()
        const override {
        return noVariables_;
    }
    std::shared_ptr<Halvoran::SmartProperty<bool>> LoginForceLinkToGameServices() const override { return nullptr; }
    std::shared_ptr<Halvoran::SmartProperty<bool>> LoginToGameCenter() const override { return nullptr; }

    Halvoran::Event<const LoginResultPtr&>& LoginSucceeded() override { return loginSucceeded_; }
    Halvoran::Event<const TreePtr&>& ApplicationDataReceived() override { return applicationDataReceived_; }
    Halvoran::Event<const TreePtr&>& UserDataEntryReceived() override { return userDataEntryReceived_; }
    Halvoran::Event<const TreePtr&>& IntervalDataReceived() override { return intervalDataReceived_; }
    Halvoran::Event<const std::vector<RewardData>&, const std::string&>& RewardsReceived() override {
        return rewardsReceived_;
    }
    Halvoran::Event<const std::shared_ptr<Halvoran::GameBackend::IAccountLinkConflict>&>& AccountLinkConflict()
        override {
        return accountLinkConflict_;
    }
    Halvoran::Event<const std::shared_ptr<Halvoran::GameBackend::IAccountLinkConflictResolutionStatus>&>&
    AccountLinkConflictResolution() override {
        return accountLinkConflictResolution_;
    }
    Halvoran::Event<>& GameServicesLinkingSuccessful() override { return gameServicesLinkingSuccessful_; }
    Halvoran::Event<bool>& MaintenanceStatusReceived() override { return maintenanceStatusReceived_; }

    // The callback has run before the task is returned, so a caller hears of the failure while
    // still inside its own LogIn call. The task's result is a null pointer rather than an object
    // describing the error, and LoginSucceeded is not raised.
    Halvoran::Task<LoginResultPtr> LogIn(CallbackFunction callbackFunction = {}) override {
        if (callbackFunction) callbackFunction(false, "");
        return Halvoran::Task<LoginResultPtr>::FromResult(nullptr);
    }
    bool IsLinkedToGameServices() override { return false; }
    Halvoran::Task<bool> TryLinkToGameServices() override { return Halvoran::Task<bool>::FromResult(false); }
    Halvoran::Task<AccountLinkResultPtr> UnlinkFromGameServices() override {
        return Halvoran::Task<AccountLinkResultPtr>::FromResult(nullptr);
    }
    Halvoran::Task<bool> TryAutoMergeConflictedAccounts(const std::string&, const std::string&, const std::string&,
                                                        BackendLoginType) override {
        return Halvoran::Task<bool>::FromResult(false);
    }
    void UpdateLoginForceLinkToGameServicesFlag(bool) override {}
    // The callback is optional, hence the test before the call; a given one hears false before
    // UnlinkDevice returns.
    void UnlinkDevice(UnlinkCallback callbackFunction = {}) override {
        if (callbackFunction) callbackFunction(false);
    }
    std::optional<std::string> GetApplicationData(const std::string&) const override { return std::nullopt; }
    void UpdateLocalUserData(const std::string&) override {}
    // Raises RewardsReceived before returning, with the same list and source. Nothing is
    // remembered, so a test that wants to see the rewards subscribes first.
    void HandleRewards(const std::vector<RewardData>& rewards, const std::string& source) override {
        rewardsReceived_.Invoke(rewards, source);
    }
    // Counted, so that a test can see the maintenance poll's asks; no answer comes.
    void CheckMaintenanceStatusPlayFab(MaintenanceCallback = {}) override { ++playFabMaintenanceChecks; }
    // Has its own counter, so a test can tell which of the two was asked: two PlayFab checks and
    // one Azure check read 2 and 1.
    void CheckMaintenanceStatusAzure(MaintenanceCallback = {}) override { ++azureMaintenanceChecks; }

    bool intervalDataBlock = false;
    bool intervalDataForceRequest = false;
    bool canTryLinkToGameServices = false;
    int playFabMaintenanceChecks = 0;
    int azureMaintenanceChecks = 0;

private:
    std::map<std::string, std::string> emptyMap_;
    std::vector<std::string> emptyList_;
    std::optional<std::vector<Halvoran::GameBackend::ExperimentVariable>> noVariables_;
    Halvoran::GameBackend::IntervalDataRefreshFlagsCallbackList refreshFlags_;
    // The accessors return references to these events, so a subscriber must not touch its event
    // after the fake is destroyed.
    Halvoran::Event<const LoginResultPtr&> loginSucceeded_;
    Halvoran::Event<const TreePtr&> applicationDataReceived_;
    Halvoran::Event<const TreePtr&> userDataEntryReceived_;
    Halvoran::Event<const TreePtr&> intervalDataReceived_;
    Halvoran::Event<const std::vector<RewardData>&, const std::string&> rewardsReceived_;
    Halvoran::Event<const std::shared_ptr<Halvoran::GameBackend::IAccountLinkConflict>&> accountLinkConflict_;
    Halvoran::Event<const std::shared_ptr<Halvoran::GameBackend::IAccountLinkConflictResolutionStatus>&>
        accountLinkConflictResolution_;
    Halvoran::Event<> gameServicesLinkingSuccessful_;
    Halvoran::Event<bool> maintenanceStatusReceived_;
};

}  // namespace TestSupport
