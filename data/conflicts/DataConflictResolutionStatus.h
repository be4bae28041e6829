#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/conflicts/DataConflict.h"
#include "base/OrderedMap.h"

namespace Halvoran::Data {

// How the resolution of one data conflict ended, container by container.
class IDataConflictResolutionStatus {
public:
    virtual ~IDataConflictResolutionStatus() = default;

    // Some container asked for the framework to be restarted.
    virtual bool IsCoreRestartRequired() const = 0;
    // Every container of the conflict reported and none reported an error.
    virtual bool IsSuccessful() const = 0;
    virtual const std::vector<std::string>& ConflictingDataContainersKeys() const = 0;
    virtual bool IsDataContainerConflictResolutionSuccessful(const std::string& dataContainerKey) const = 0;
    // The container's error; nullopt when it reported none.
    virtual std::optional<std::string> GetDataContainerConflictResolutionError(const std::string& dataContainerKey) const = 0;
};

class DataConflictResolutionStatus : public IDataConflictResolutionStatus {
public:
    // Takes the conflict's container keys as they are now.
    explicit DataConflictResolutionStatus(const IDataConflict& conflict);

    bool IsCoreRestartRequired() const override { return isCoreRestartRequired_; }
    bool IsSuccessful() const override;
    const std::vector<std::string>& ConflictingDataContainersKeys() const override { return conflictingDataContainersKeys_; }
    bool IsDataContainerConflictResolutionSuccessful(const std::string& dataContainerKey) const override;
    std::optional<std::string> GetDataContainerConflictResolutionError(const std::string& dataContainerKey) const override;

    // How many of the conflict's containers have reported.
    int ResolvedConflictsCount() const { return static_cast<int>(reportedContainers_.size()); }
    // Every container of the conflict has reported.
    bool IsComplete() const { return reportedContainers_.size() == conflictingDataContainersKeys_.size(); }
    // Records one container's report. A container counts once, however often it reports, and a
    // container outside the conflict not at all: false for such a report.
    bool Report(const std::string& dataContainerKey, bool requiresCoreRestart, const std::string& error);

private:
    OrderedMap<std::string, std::string> conflictResolutionErrors_;
    std::vector<std::string> reportedContainers_;
    bool isCoreRestartRequired_ = false;
    std::vector<std::string> conflictingDataContainersKeys_;
};

}  // namespace Halvoran::Data
