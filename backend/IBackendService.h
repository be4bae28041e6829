#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/login/BackendLoginType.h"
#include "backend/login/IAccountLinkConflict.h"
#include "backend/login/IAccountLinkResult.h"
#include "backend/login/ILoginResult.h"
#include "backend/records/BackendClientConfig.h"
#include "backend/records/ExperimentVariable.h"
#include "backend/records/RewardData.h"
#include "base/Event.h"
#include "base/async/Task.h"
#include "framework/properties/PropertyTree.h"
#include "framework/properties/SmartProperty.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The callbacks through which the modules say which parts of their server state are stale.
// Each callback returns a list the module keeps and refills (null or empty: nothing stale), so
// that asking every module costs no allocation when nothing is stale. Callbacks are asked in
// the order they were added; one removed while the list is being asked is still asked in that
// pass.
class IntervalDataRefreshFlagsCallbackList {
public:
    // () -> the module's stale flags, or null.
    using Callback = std::function<const std::vector<std::string>*()>;

    EventToken Add(Callback callback) { return callbacks_.Add(Appending(std::move(callback))); }
    bool Remove(EventToken token) { return callbacks_.Remove(token); }
    // The callback until the subscription ends.
    [[nodiscard]] ScopedSubscription Subscribe(Callback callback) {
        return callbacks_.Subscribe(Appending(std::move(callback)));
    }
    std::size_t Count() const { return callbacks_.Count(); }

    // Clears flags, asks every callback and appends each flag not yet held.
    void Collect(std::vector<std::string>& flags) {
        flags.clear();
        callbacks_.Invoke(flags);
    }

private:
    using Handler = std::function<void(std::vector<std::string>&)>;
    static Handler Appending(Callback callback) {
        if (!callback) return {};
        return [callback = std::move(callback)](std::vector<std::string>& flags) {
            const std::vector<std::string>* stale = callback();
            if (!stale) return;
            for (const auto& flag : *stale) {
                bool held = false;
                for (const auto& known : flags) {
                    if (known == flag) {
                        held = true;
                        break;
                    }
                }
                if (!held) flags.push_back(flag);
            }
        };
    }

    Event<std::vector<std::string>&> callbacks_;
};

// The game's one gateway to its backend: the login, the server state handed to the feature
// modules by key, the periodic refresh of stale parts, rewards, maintenance queries and the
// link to the game-services identity. Reached with Core::GetService<IBackendService>(). Main
// thread only: every event is raised there.
class IBackendService : public virtual ICoreService {
public:
    using LoginResultPtr = std::shared_ptr<ILoginResult>;
    using AccountLinkResultPtr = std::shared_ptr<IAccountLinkResult>;
    using IntervalDataRefreshFlagsList = IntervalDataRefreshFlagsCallbackList::Callback;
    // (success, message); the message may be empty.
    using CallbackFunction = std::function<void(bool success, const std::string& message)>;
    // (true, bool maintenance is on) or (false, std::string failure text).
    using MaintenanceCallback = std::function<void(bool success, const std::any& result)>;
    // (success) of the device unlink; no message.
    using UnlinkCallback = std::function<void(bool success)>;
    using TreePtr = std::shared_ptr<PropertyTree>;

    // True once the login and the start-up cloud call have succeeded; never set back.
    virtual bool IsReady() const = 0;
    // BackendClientConfig's serverVersion, 0 without the node.
    virtual int ServerVersion() const = 0;
    // BackendClientConfig's allowCompression, false without the node (callers use
    // PayloadCompression::AllowCompression, which also knows whether this device can inflate).
    virtual bool AllowCompression() const = 0;
    // The backend's player id of the login; empty before the login.
    virtual std::string PlayerId() const = 0;
    // The title data that came with the login.
    virtual const std::map<std::string, std::string>& ApplicationData() const = 0;
    // The title publisher data's account titles of the last server state.
    virtual const std::map<std::string, std::string>& AccountTitles() const = 0;
    // The last dot-separated part of each profile tag, without duplicates.
    virtual const std::vector<std::string>& PlayerTags() const = 0;
    // The experiment variant ids of the login.
    virtual const std::vector<std::string>& PlayerSegments() const = 0;
    // The refresh timer ran out: a refresh is due.
    virtual bool IntervalDataFlag() const = 0;
    // Kept for callers of the interface; the flag belongs to the refresh timer.
    virtual void SetIntervalDataFlag(bool flag) = 0;
    // While set, no refresh is sent (the application flow sets it during a match).
    virtual bool IntervalDataBlock() const = 0;
    virtual void SetIntervalDataBlock(bool value) = 0;
    // A module asks for a refresh at the next chance.
    virtual bool IntervalDataForceRequest() const = 0;
    virtual void SetIntervalDataForceRequest(bool value) = 0;
    // Whether a game-services sign-in may start linking.
    virtual bool CanTryLinkToGameServices() const = 0;
    virtual void SetCanTryLinkToGameServices(bool value) = 0;
    // The node "BackendClientConfig"; null before Initialize or without the node.
    virtual std::shared_ptr<const GameBackend::BackendClientConfig> BackendClientConfig() const = 0;
    // Modules add their stale-flag callback in Initialize and remove it in Deinitialize.
    virtual IntervalDataRefreshFlagsCallbackList& GetIntervalDataRefreshFlags() = 0;
    // The login's experiment variables; none before a login that carried some.
    virtual const std::optional<std::vector<ExperimentVariable>>& playerExperimentVariables() const = 0;
    // Stored "Game-LoginForceLink": whether the next login links the game-services identity.
    // Null before Initialize.
    virtual std::shared_ptr<SmartProperty<bool>> LoginForceLinkToGameServices() const = 0;
    // Stored "Game-LoginToGameServices": whether the initial loading tries the game-services
    // sign-in. Null before Initialize.
    virtual std::shared_ptr<SmartProperty<bool>> LoginToGameCenter() const = 0;

    // Once per successful login, after the start-up call succeeded and IsReady was set.
    virtual Event<const LoginResultPtr&>& LoginSucceeded() = 0;
    // The "applicationData" sub-tree of every server-state answer.
    virtual Event<const TreePtr&>& ApplicationDataReceived() = 0;
    // The "userData" sub-tree of every server-state answer, and every tree given to
    // UpdateLocalUserData.
    virtual Event<const TreePtr&>& UserDataEntryReceived() = 0;
    // The whole tree of every server-state answer, raised last.
    virtual Event<const TreePtr&>& IntervalDataReceived() = 0;
    // (rewards, source).
    virtual Event<const std::vector<RewardData>&, const std::string&>& RewardsReceived() = 0;
    // Just before the conflict dialog is shown.
    virtual Event<const std::shared_ptr<IAccountLinkConflict>&>& AccountLinkConflict() = 0;
    // First thing when a conflict was resolved.
    virtual Event<const std::shared_ptr<IAccountLinkConflictResolutionStatus>&>& AccountLinkConflictResolution() = 0;
    // A link to game services succeeded without a conflict.
    virtual Event<>& GameServicesLinkingSuccessful() = 0;
    // (maintenance) from a failed login and from the two maintenance checks.
    virtual Event<bool>& MaintenanceStatusReceived() = 0;

    // Logs in, links game services when asked to, then fetches the first server state.
    virtual Task<LoginResultPtr> LogIn(CallbackFunction callbackFunction = {}) = 0;
    virtual bool IsLinkedToGameServices() = 0;
    // Completes with true when a link succeeded without a conflict.
    virtual Task<bool> TryLinkToGameServices() = 0;
    virtual Task<AccountLinkResultPtr> UnlinkFromGameServices() = 0;
    // Completes with true when one of the merge attempts succeeded.
    virtual Task<bool> TryAutoMergeConflictedAccounts(const std::string& fromAccountId, const std::string& toAccountId,
                                                      const std::string& controllerName,
                                                      BackendLoginType controllerLoginType) = 0;
    // Stores the flag and saves the default local container at once, when it changes.
    virtual void UpdateLoginForceLinkToGameServicesFlag(bool newValue) = 0;
    virtual void UnlinkDevice(UnlinkCallback callbackFunction = {}) = 0;
    // The title-data entry, redirected by an experiment variable of that name to the entry its
    // value names; none when absent.
    virtual std::optional<std::string> GetApplicationData(const std::string& key) const = 0;
    // Parses the user-data JSON and raises UserDataEntryReceived with the whole tree.
    virtual void UpdateLocalUserData(const std::string& data) = 0;
    virtual void HandleRewards(const std::vector<RewardData>& rewards, const std::string& source) = 0;
    // Whether the title answers at all.
    virtual void CheckMaintenanceStatusPlayFab(MaintenanceCallback callbackFunction = {}) = 0;
    // The maintenance flag kept by the cloud functions.
    virtual void CheckMaintenanceStatusAzure(MaintenanceCallback callbackFunction = {}) = 0;
};

}  // namespace Halvoran::GameBackend
