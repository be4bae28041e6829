#include "data/conflicts/DataConflict.h"

#include <utility>
#include <vector>

namespace Halvoran::Data {

bool DataConflict::IsResolved() const {
    for (const auto& [key, conflict] : dataContainersConflicts_) {
        if (conflict && !conflict->IsResolved()) return false;
    }
    return true;
}

template <typename Choice>
void DataConflict::ForEachUnresolved(Choice choice) {
    // A choice runs the container's action, which may report back into this conflict.
    std::vector<std::shared_ptr<IDataContainerConflict>> conflicts;
    for (const auto& [key, conflict] : dataContainersConflicts_) conflicts.push_back(conflict);
    for (const auto& conflict : conflicts) {
        if (conflict && !conflict->IsResolved()) choice(*conflict);
    }
}

void DataConflict::UseCurrentData() {
    ForEachUnresolved([](IDataContainerConflict& conflict) { conflict.UseCurrentData(); });
}

void DataConflict::UseAlternativeData() {
    ForEachUnresolved([](IDataContainerConflict& conflict) { conflict.UseAlternativeData(); });
}

void DataConflict::ConflictResolutionFailed() {
    ForEachUnresolved([](IDataContainerConflict& conflict) { conflict.ConflictResolutionFailed(); });
}

const IDataContainerConflict* DataConflict::ConflictOf(const std::string& dataContainerKey) const {
    const auto* conflict = dataContainersConflicts_.Find(dataContainerKey);
    return conflict ? conflict->get() : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataConflict::GetCurrentReadOnlyDataContainer(
    const std::string& dataContainerKey) const {
    const auto* conflict = ConflictOf(dataContainerKey);
    return conflict ? conflict->GetCurrentReadOnlyDataContainer() : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataConflict::GetCurrentReadOnlyDataContainer(
    const std::string& dataContainerKey, const std::string& profileKey) const {
    const auto* conflict = ConflictOf(dataContainerKey);
    return conflict ? conflict->GetCurrentReadOnlyDataContainer(profileKey) : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataConflict::GetAlternativeReadOnlyDataContainer(
    const std::string& dataContainerKey) const {
    const auto* conflict = ConflictOf(dataContainerKey);
    return conflict ? conflict->GetAlternativeReadOnlyDataContainer() : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataConflict::GetAlternativeReadOnlyDataContainer(
    const std::string& dataContainerKey, const std::string& profileKey) const {
    const auto* conflict = ConflictOf(dataContainerKey);
    return conflict ? conflict->GetAlternativeReadOnlyDataContainer(profileKey) : nullptr;
}

void DataConflict::SetDataContainerConflict(const std::string& dataContainerKey,
                                            std::shared_ptr<IDataContainerConflict> conflict) {
    dataContainersConflicts_.Set(dataContainerKey, std::move(conflict));
}

}  // namespace Halvoran::Data
