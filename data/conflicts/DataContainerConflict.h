#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/conflicts/DataConflictProfiles.h"
#include "data/containers/ConflictingDataContainers.h"
#include "data/containers/IReadonlyDataContainer.h"

namespace Halvoran::Data {

// The conflict of one data container: the competing copies per profile and the choice between
// them. Only the first choice has an effect.
class IDataContainerConflict {
public:
    virtual ~IDataContainerConflict() = default;

    virtual bool IsResolved() const = 0;
    virtual void UseCurrentData() = 0;
    virtual void UseAlternativeData() = 0;
    virtual void ConflictResolutionFailed() = 0;
    // The containers of the default profile (the empty identifier), or of the profile with that
    // key; null when the conflict holds no pair for it. An unknown profile key is logged.
    virtual std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer() const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer(const std::string& profileKey) const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer() const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer(
        const std::string& profileKey) const = 0;
    virtual bool ProfileConflictExists(const std::string& profileKey) const = 0;
    // Profile unique identifier -> the pair of that profile.
    virtual const ConflictingDataContainersMap& ConflictingDataContainers() const = 0;
};

class DataContainerConflict : public IDataContainerConflict {
public:
    using Action = std::function<void()>;

    // Any of the three actions may be empty.
    DataContainerConflict(DataConflictProfiles profiles, ConflictingDataContainersMap conflictingDataContainers,
                          Action useCurrentContainer, Action useAlternativeContainer, Action conflictResolutionFailed);

    bool IsResolved() const override { return isResolved_; }
    void UseCurrentData() override;
    void UseAlternativeData() override;
    void ConflictResolutionFailed() override;
    std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer() const override;
    std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer(const std::string& profileKey) const override;
    std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer() const override;
    std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer(
        const std::string& profileKey) const override;
    bool ProfileConflictExists(const std::string& profileKey) const override;
    const ConflictingDataContainersMap& ConflictingDataContainers() const override { return conflictingDataContainers_; }

private:
    void Resolve(const Action& action);
    // The pair stored under the profile's unique identifier; null for an unknown profile (logged).
    const Data::ConflictingDataContainers* PairOf(const std::string& profileKey) const;
    std::optional<std::string> UniqueIdentifierOf(const std::string& profileKey) const;

    DataConflictProfiles profiles_;
    Action useCurrentContainer_;
    Action useAlternativeContainer_;
    Action conflictResolutionFailed_;
    ConflictingDataContainersMap conflictingDataContainers_;
    bool isResolved_ = false;
};

}  // namespace Halvoran::Data
