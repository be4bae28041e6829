#include "data/conflicts/DataContainerConflict.h"

#include <utility>

#include "data/containers/DataContainer.h"
#include "framework/logging/Log.h"

namespace Halvoran::Data {

DataContainerConflict::DataContainerConflict(DataConflictProfiles profiles,
                                             ConflictingDataContainersMap conflictingDataContainers,
                                             Action useCurrentContainer, Action useAlternativeContainer,
                                             Action conflictResolutionFailed)
    : profiles_(std::move(profiles)),
      useCurrentContainer_(std::move(useCurrentContainer)),
      useAlternativeContainer_(std::move(useAlternativeContainer)),
      conflictResolutionFailed_(std::move(conflictResolutionFailed)),
      conflictingDataContainers_(std::move(conflictingDataContainers)) {}

void DataContainerConflict::UseCurrentData() { Resolve(useCurrentContainer_); }
void DataContainerConflict::UseAlternativeData() { Resolve(useAlternativeContainer_); }
void DataContainerConflict::ConflictResolutionFailed() { Resolve(conflictResolutionFailed_); }

void DataContainerConflict::Resolve(const Action& action) {
    if (isResolved_) return;
    // Marked first: an action that asks again (directly or through the whole conflict) must
    // not run a second choice.
    isResolved_ = true;
    if (action) action();
}

std::optional<std::string> DataContainerConflict::UniqueIdentifierOf(const std::string& profileKey) const {
    return profiles_.UniqueIdentifierOf ? profiles_.UniqueIdentifierOf(profileKey) : std::nullopt;
}

const ConflictingDataContainers* DataContainerConflict::PairOf(const std::string& profileKey) const {
    const auto identifier = UniqueIdentifierOf(profileKey);
    if (!identifier) {
        Log::ErrorFormat("Profile with id '{0}' not found. Unable to get container.", profileKey);
        return nullptr;
    }
    return conflictingDataContainers_.Find(*identifier);
}

std::shared_ptr<IReadonlyDataContainer> DataContainerConflict::GetCurrentReadOnlyDataContainer() const {
    const auto* pair = conflictingDataContainers_.Find(std::string());
    return pair ? pair->CurrentDataContainer : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataContainerConflict::GetCurrentReadOnlyDataContainer(
    const std::string& profileKey) const {
    const auto* pair = PairOf(profileKey);
    return pair ? pair->CurrentDataContainer : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataContainerConflict::GetAlternativeReadOnlyDataContainer() const {
    const auto* pair = conflictingDataContainers_.Find(std::string());
    return pair ? pair->AlternativeDataContainer : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataContainerConflict::GetAlternativeReadOnlyDataContainer(
    const std::string& profileKey) const {
    const auto* pair = PairOf(profileKey);
    return pair ? pair->AlternativeDataContainer : nullptr;
}

bool DataContainerConflict::ProfileConflictExists(const std::string& profileKey) const {
    return PairOf(profileKey) != nullptr;
}

}  // namespace Halvoran::Data
