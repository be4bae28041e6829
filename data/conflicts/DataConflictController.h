#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "data/config/DataConfigNodeExtensions.h"
#include "data/conflicts/DataConflict.h"
#include "data/conflicts/DataConflictProfiles.h"
#include "data/conflicts/DataConflictResolutionStatus.h"
#include "data/containers/ConflictingDataContainers.h"
#include "data/containers/IReadonlyDataContainer.h"
#include "data/controllers/IDataConflictResolution.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/properties/Semaphore.h"

namespace Halvoran::Data {

class DataContainerController;

// Gathers the data conflicts that containers report during overlapping checks into one
// conflict, loads the competing copies when a container's configuration asks for it, hands the
// conflict to the program and reports when every container has resolved its part. Main thread
// only; nothing is thrown, every failure is logged.
class DataConflictController : public IDataConflictResolution {
public:
    using Action = std::function<void()>;
    // One call per conflicting container: (container key, current, alternative, useCurrent,
    // useAlternative), the containers of the current profile.
    using DataConflictDelegate = std::function<void(
        const std::string& dataContainerKey, const std::shared_ptr<IReadonlyDataContainer>& currentContainer,
        const std::shared_ptr<IReadonlyDataContainer>& alternativeContainer, const Action& useCurrentContainer,
        const Action& useAlternativeContainer)>;
    using DataConflictLegacyEvent = Event<const std::string&, const std::shared_ptr<IReadonlyDataContainer>&,
                                          const std::shared_ptr<IReadonlyDataContainer>&, const Action&, const Action&>;

    explicit DataConflictController(DataConflictProfiles profiles);
    ~DataConflictController();
    DataConflictController(const DataConflictController&) = delete;
    DataConflictController& operator=(const DataConflictController&) = delete;

    // Keeps the list (the data service's own, shared): its configurations say which
    // containers load the competing copies before the conflict is handed out.
    void Initialize(std::shared_ptr<const Configuration::DataContainerConfigurationList> dataContainerConfigurations);
    // A resolution has been handed out and not every container has reported yet.
    bool IsResolvingConflict() const { return pendingDataConflictResolutionStatus_ != nullptr; }

    // Follows the controller's conflict checks, conflicts and resolution reports.
    void InitializeConflictResolution(DataContainerController& dataContainerController) override;
    void DeinitializeConflictResolution(DataContainerController& dataContainerController) override;

    Event<const std::shared_ptr<IDataConflict>&>& DataConflict() { return dataConflict_; }
    Event<const std::shared_ptr<IDataConflictResolutionStatus>&>& DataConflictResolutionFinished() {
        return dataConflictResolutionFinished_;
    }
    DataConflictLegacyEvent& DataConflictLegacy() { return dataConflictLegacy_; }

private:
    // Ends with its entry, also when the controller is gone first.
    struct Subscription {
        ScopedSubscription willCheckDataConflict;
        ScopedSubscription dataConflictChecked;
        ScopedSubscription dataConflict;
        ScopedSubscription dataConflictResolutionFinished;
    };

    void OnDataConflict(const std::string& dataContainerKey, const ConflictingDataContainersMap& conflictingDataContainers,
                        const Action& useCurrentContainer, const Action& useAlternativeContainer,
                        const Action& conflictResolutionFailed);
    void OnDataConflictResolutionFinished(const std::string& dataContainerKey, bool requiresCoreRestart,
                                          const std::string& error);
    void SignalPendingDataConflict();
    void SignalDataConflictLegacy(const std::shared_ptr<Data::DataConflict>& conflict);

    Semaphore dataConflictCheck_;
    DataConflictProfiles profiles_;
    std::shared_ptr<const Configuration::DataContainerConfigurationList> dataContainerConfigurations_;
    std::shared_ptr<Data::DataConflict> pendingDataConflict_;
    std::shared_ptr<DataConflictResolutionStatus> pendingDataConflictResolutionStatus_;
    Event<const std::shared_ptr<IDataConflict>&> dataConflict_;
    Event<const std::shared_ptr<IDataConflictResolutionStatus>&> dataConflictResolutionFinished_;
    DataConflictLegacyEvent dataConflictLegacy_;

    std::unordered_map<const DataContainerController*, Subscription> subscriptions_;
    // The competing copies of the pending conflict are being loaded.
    bool isSignalling_ = false;
    // Handlers and completion callbacks given out here do nothing once this controller is gone.
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::Data
