#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/containers/ConflictingDataContainers.h"
#include "data/containers/DataContainer.h"
#include "data/containers/IReadonlyDataContainer.h"
#include "data/providers/IDataProvider.h"

namespace Halvoran::Data {

// Creation of containers from a formatter type name, and sequential initialization.
class DataContainerUtility {
public:
    using Callback = std::function<void(bool success)>;

    // A new container without provider, of the kind the formatter asks for: a string container
    // for an IStringContainerFormatter, else a dictionary container for an
    // IDictionaryContainerFormatter, else null. An unknown type logs "Invalid formatter type.".
    static std::shared_ptr<DataContainer> CreateDataContainer(const std::string& formatterTypeName);

    // A container for an existing provider, stored as the live configuration's container of that
    // key says (its current definition); null, logged, when there is no such container or no
    // container can be made from it.
    static std::shared_ptr<IReadonlyDataContainer> CreateAndSetupDataContainer(
        const std::string& dataContainerKey, const std::shared_ptr<IDataProvider>& provider);

    // For each conflict in the map's order, the containers of its pair that are not initialized
    // (alternative first when neither is).
    static std::vector<std::shared_ptr<DataContainer>> SelectUninitializedDataContainers(
        const ConflictingDataContainersMap& conflictingDataContainers);

    // Initializes the containers one after another, skipping absent entries; the first failure
    // ends the walk with false, the rest stay uninitialized. An empty list gives true at once.
    static void InitializeContainersSequentially(std::vector<std::shared_ptr<DataContainer>> containers, bool readOnly,
                                                 Callback callback);
    static void InitializeContainersSequentially(std::vector<std::shared_ptr<DataContainer>> containers,
                                                 Callback callback) {
        InitializeContainersSequentially(std::move(containers), false, std::move(callback));
    }
    // Read-only containers initialize read-only.
    static void InitializeContainersSequentially(std::vector<std::shared_ptr<IReadonlyDataContainer>> containers,
                                                 Callback callback);
};

}  // namespace Halvoran::Data
