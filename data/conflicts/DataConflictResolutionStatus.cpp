#include "data/conflicts/DataConflictResolutionStatus.h"

#include <algorithm>

namespace Halvoran::Data {

namespace {

bool Holds(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

DataConflictResolutionStatus::DataConflictResolutionStatus(const IDataConflict& conflict) {
    for (const auto& [key, containerConflict] : conflict.DataContainersConflicts()) {
        conflictingDataContainersKeys_.push_back(key);
    }
}

bool DataConflictResolutionStatus::IsSuccessful() const { return conflictResolutionErrors_.Empty() && IsComplete(); }

bool DataConflictResolutionStatus::IsDataContainerConflictResolutionSuccessful(const std::string& dataContainerKey) const {
    return !conflictResolutionErrors_.ContainsKey(dataContainerKey);
}

std::optional<std::string> DataConflictResolutionStatus::GetDataContainerConflictResolutionError(
    const std::string& dataContainerKey) const {
    const auto* error = conflictResolutionErrors_.Find(dataContainerKey);
    return error ? std::optional<std::string>(*error) : std::nullopt;
}

bool DataConflictResolutionStatus::Report(const std::string& dataContainerKey, bool requiresCoreRestart,
                                          const std::string& error) {
    if (!Holds(conflictingDataContainersKeys_, dataContainerKey)) return false;
    if (!Holds(reportedContainers_, dataContainerKey)) reportedContainers_.push_back(dataContainerKey);
    if (!error.empty()) conflictResolutionErrors_.Set(dataContainerKey, error);
    if (requiresCoreRestart) isCoreRestartRequired_ = true;
    return true;
}

}  // namespace Halvoran::Data
