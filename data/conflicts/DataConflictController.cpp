#include "data/conflicts/DataConflictController.h"

#include <optional>
#include <utility>
#include <vector>

#include "data/containers/DataContainer.h"
#include "data/containers/DataContainerUtility.h"
#include "data/controllers/DataContainerController.h"
#include "framework/logging/Log.h"

namespace Halvoran::Data {

namespace {

constexpr const char* NotSubscribedError =
    "{0} {1} Data Conflict occured, but {2} event is not subscribed to. This will cause unexpected behaviour of data. "
    "Make sure you subscribe to {2} event at initialization.";

void AppendUninitialized(std::vector<std::shared_ptr<DataContainer>>& containers,
                         const ConflictingDataContainersMap& pairs) {
    for (auto& container : DataContainerUtility::SelectUninitializedDataContainers(pairs)) {
        containers.push_back(std::move(container));
    }
}

}  // namespace

DataConflictController::DataConflictController(DataConflictProfiles profiles) : profiles_(std::move(profiles)) {
    // Conflicts reported by containers whose checks overlap are handed out together, once the
    // last check has ended.
    dataConflictCheck_.Unlocked().Add([this] { SignalPendingDataConflict(); });
}

DataConflictController::~DataConflictController() = default;

void DataConflictController::Initialize(
    std::shared_ptr<const Configuration::DataContainerConfigurationList> dataContainerConfigurations) {
    dataContainerConfigurations_ = std::move(dataContainerConfigurations);
}

void DataConflictController::InitializeConflictResolution(DataContainerController& dataContainerController) {
    DeinitializeConflictResolution(dataContainerController);
    Subscription subscription;
    // The handlers are guarded too: a subscription ended during an invocation still runs in it.
    subscription.willCheckDataConflict = dataContainerController.WillCheckDataConflict().Subscribe(
        lifetime_.Guard([this] { dataConflictCheck_.Raise(); }));
    subscription.dataConflictChecked = dataContainerController.DataConflictChecked().Subscribe(
        lifetime_.Guard([this] { dataConflictCheck_.Release(); }));
    subscription.dataConflict = dataContainerController.DataConflict().Subscribe(
        lifetime_.Guard([this](const std::string& key, const ConflictingDataContainersMap& containers,
                               const Action& useCurrent, const Action& useAlternative, const Action& resolutionFailed) {
            OnDataConflict(key, containers, useCurrent, useAlternative, resolutionFailed);
        }));
    subscription.dataConflictResolutionFinished = dataContainerController.DataConflictResolutionFinished().Subscribe(
        lifetime_.Guard([this](const std::string& key, bool requiresCoreRestart, const std::string& error) {
            OnDataConflictResolutionFinished(key, requiresCoreRestart, error);
        }));
    subscriptions_[&dataContainerController] = std::move(subscription);
}

void DataConflictController::DeinitializeConflictResolution(DataContainerController& dataContainerController) {
    const auto found = subscriptions_.find(&dataContainerController);
    if (found == subscriptions_.end()) return;
    subscriptions_.erase(found);
}

void DataConflictController::OnDataConflict(const std::string& dataContainerKey,
                                            const ConflictingDataContainersMap& conflictingDataContainers,
                                            const Action& useCurrentContainer, const Action& useAlternativeContainer,
                                            const Action& conflictResolutionFailed) {
    if (!pendingDataConflict_) pendingDataConflict_ = std::make_shared<Data::DataConflict>();
    pendingDataConflict_->SetDataContainerConflict(
        dataContainerKey, std::make_shared<DataContainerConflict>(profiles_, conflictingDataContainers, useCurrentContainer,
                                                                  useAlternativeContainer, conflictResolutionFailed));
}

void DataConflictController::SignalPendingDataConflict() {
    // While the copies load, the conflict object still gathers; the load in flight hands it out.
    if (!pendingDataConflict_ || isSignalling_) return;
    const auto conflict = pendingDataConflict_;
    std::vector<std::shared_ptr<DataContainer>> containers;
    if (dataContainerConfigurations_) {
        for (const auto& configuration : *dataContainerConfigurations_) {
            if (!configuration || !configuration->initializeConflictingContainers) continue;
            const auto* containerConflict = conflict->DataContainersConflicts().Find(configuration->key);
            if (containerConflict && *containerConflict) {
                AppendUninitialized(containers, (*containerConflict)->ConflictingDataContainers());
            }
        }
    }
    isSignalling_ = true;
    DataContainerUtility::InitializeContainersSequentially(
        std::move(containers), true, lifetime_.Guard([this, conflict](bool success) {
            isSignalling_ = false;
            if (!success) {
                // The conflict stays pending: the next end of a check hands it out again.
                Log::Error("Failed to initialize container during conflict resolution.");
                conflict->ConflictResolutionFailed();
                return;
            }
            SignalDataConflictLegacy(conflict);
            pendingDataConflictResolutionStatus_ = std::make_shared<DataConflictResolutionStatus>(*conflict);
            if (pendingDataConflict_ == conflict) pendingDataConflict_ = nullptr;
            if (!dataConflict_.HasHandlers()) {
                Log::ErrorFormat(NotSubscribedError, "DataService", "SignalPendingDataConflict", "DataConflict");
            }
            dataConflict_.Invoke(conflict);
        }));
}

void DataConflictController::SignalDataConflictLegacy(const std::shared_ptr<Data::DataConflict>& conflict) {
    if (!dataConflictLegacy_.HasHandlers()) return;
    Log::Info("SignalDataConflictLegacy");
    constexpr const char* MultipleProfilesError =
        "Unable to resolve conflict. DataConflictLegacy does not support projects with multiple profiles. Use "
        "DataConflict instead.";
    const std::optional<std::string> profileKey =
        profiles_.CurrentProfileKey ? profiles_.CurrentProfileKey() : std::nullopt;
    if (!profileKey) {
        Log::Error(MultipleProfilesError);
        return;
    }
    // A snapshot: the legacy handlers may run later, when the conflict has moved on.
    const DataContainersConflictMap conflicts = conflict->DataContainersConflicts();
    std::vector<std::shared_ptr<DataContainer>> containers;
    for (const auto& [key, containerConflict] : conflicts) {
        if (!containerConflict) continue;
        if (!containerConflict->ProfileConflictExists(*profileKey)) {
            Log::Error(MultipleProfilesError);
            return;
        }
        AppendUninitialized(containers, containerConflict->ConflictingDataContainers());
    }
    Log::InfoFormat("{0} initialize '{1}' before signaling DataConflictLegacy.", "SignalDataConflictLegacy",
                    static_cast<int>(containers.size()));
    DataContainerUtility::InitializeContainersSequentially(
        std::move(containers), true, lifetime_.Guard([this, conflict, conflicts, profile = *profileKey](bool success) {
            Log::InfoFormat("{0} initialize result is '{1}'.", "SignalDataConflictLegacy", success);
            // After a failure the two choices below no longer have an effect.
            if (!success) conflict->ConflictResolutionFailed();
            for (const auto& [key, containerConflict] : conflicts) {
                if (!containerConflict) continue;
                dataConflictLegacy_.Invoke(key, containerConflict->GetCurrentReadOnlyDataContainer(profile),
                                           containerConflict->GetAlternativeReadOnlyDataContainer(profile),
                                           [containerConflict] { containerConflict->UseCurrentData(); },
                                           [containerConflict] { containerConflict->UseAlternativeData(); });
            }
        }));
}

void DataConflictController::OnDataConflictResolutionFinished(const std::string& dataContainerKey,
                                                              bool requiresCoreRestart, const std::string& error) {
    const auto status = pendingDataConflictResolutionStatus_;
    // Possible after the competing copies failed to load and the conflict was marked failed.
    if (!status) {
        Log::WarningFormat("Data conflict resolution of container '{0}' finished while no resolution is pending.",
                           dataContainerKey);
        return;
    }
    if (!status->Report(dataContainerKey, requiresCoreRestart, error)) {
        Log::WarningFormat("Data conflict resolution of container '{0}' finished, but the container is not in conflict.",
                           dataContainerKey);
        return;
    }
    if (!status->IsComplete()) return;
    pendingDataConflictResolutionStatus_ = nullptr;
    if (!dataConflictResolutionFinished_.HasHandlers()) {
        Log::ErrorFormat(NotSubscribedError, "DataService", "DataContainerControllerOnDataConflictResolutionFinished",
                         "DataConflictResolutionFinished");
    }
    dataConflictResolutionFinished_.Invoke(status);
}

}  // namespace Halvoran::Data
