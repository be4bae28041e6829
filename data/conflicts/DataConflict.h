#pragma once

#include <memory>
#include <string>

#include "data/conflicts/DataContainerConflict.h"
#include "data/containers/IReadonlyDataContainer.h"
#include "base/OrderedMap.h"

namespace Halvoran::Data {

// Container key -> the conflict of that container, in the order the containers reported.
using DataContainersConflictMap = OrderedMap<std::string, std::shared_ptr<IDataContainerConflict>>;

// The conflicts of every container gathered during one round of checks, handed to the program
// as one choice.
class IDataConflict {
public:
    virtual ~IDataConflict() = default;

    // Every container conflict is resolved (true when there is none).
    virtual bool IsResolved() const = 0;
    virtual const DataContainersConflictMap& DataContainersConflicts() const = 0;
    // The same choice for every container conflict not yet resolved.
    virtual void UseCurrentData() = 0;
    virtual void UseAlternativeData() = 0;
    virtual void ConflictResolutionFailed() = 0;
    // Forwarded to the container's conflict; null for a container without one.
    virtual std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer(
        const std::string& dataContainerKey) const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer(const std::string& dataContainerKey,
                                                                                    const std::string& profileKey) const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer(
        const std::string& dataContainerKey) const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer(
        const std::string& dataContainerKey, const std::string& profileKey) const = 0;
};

class DataConflict : public IDataConflict {
public:
    bool IsResolved() const override;
    const DataContainersConflictMap& DataContainersConflicts() const override { return dataContainersConflicts_; }
    void UseCurrentData() override;
    void UseAlternativeData() override;
    void ConflictResolutionFailed() override;
    std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer(
        const std::string& dataContainerKey) const override;
    std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer(const std::string& dataContainerKey,
                                                                            const std::string& profileKey) const override;
    std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer(
        const std::string& dataContainerKey) const override;
    std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer(
        const std::string& dataContainerKey, const std::string& profileKey) const override;

    // Stores the container's conflict, replacing an earlier one of the same container.
    void SetDataContainerConflict(const std::string& dataContainerKey, std::shared_ptr<IDataContainerConflict> conflict);

private:
    template <typename Choice>
    void ForEachUnresolved(Choice choice);
    const IDataContainerConflict* ConflictOf(const std::string& dataContainerKey) const;

    DataContainersConflictMap dataContainersConflicts_;
};

}  // namespace Halvoran::Data
