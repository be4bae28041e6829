#include "data/containers/DataContainerUtility.h"

#include "data/config/DataConfigNodeExtensions.h"
#include "data/containers/DictionaryDataContainer.h"
#include "data/containers/StringSerializedDataContainer.h"
#include "data/formatters/IFormatter.h"
#include "framework/collections/InTurn.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Data {

std::shared_ptr<DataContainer> DataContainerUtility::CreateDataContainer(const std::string& formatterTypeName) {
    const auto* type = Utility::ReflectionUtility::GetType(formatterTypeName);
    if (!type) {
        Log::Error("Invalid formatter type.");
        return nullptr;
    }
    if (Reflection::TypeOf<IStringContainerFormatter>().IsAssignableFrom(*type)) {
        return std::make_shared<StringSerializedDataContainer>();
    }
    if (Reflection::TypeOf<IDictionaryContainerFormatter>().IsAssignableFrom(*type)) {
        return std::make_shared<DictionaryDataContainer>();
    }
    return nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataContainerUtility::CreateAndSetupDataContainer(
    const std::string& dataContainerKey, const std::shared_ptr<IDataProvider>& provider) {
    using Configuration::DataConfigNodeExtensions;
    const auto node = DataConfigNodeExtensions::GetLiveNode();
    const auto* configuration = DataConfigNodeExtensions::FindDataContainer(node.get(), dataContainerKey);
    if (!configuration) {
        Log::ErrorFormat("Data Container Config with key '{0}' not found.", dataContainerKey);
        return nullptr;
    }
    const auto* definition = configuration->CurrentDataContainerDefinition();
    auto container = definition ? CreateDataContainer(definition->formatterTypeName) : nullptr;
    if (!container) {
        Log::Error("Could not create data container from provided config.");
        return nullptr;
    }
    container->SetupProvider(provider, definition->formatterTypeName, definition->serializationFormat);
    return container;
}

std::vector<std::shared_ptr<DataContainer>> DataContainerUtility::SelectUninitializedDataContainers(
    const ConflictingDataContainersMap& conflictingDataContainers) {
    std::vector<std::shared_ptr<DataContainer>> result;
    auto initialized = [](const std::shared_ptr<DataContainer>& container) {
        return container && container->IsInitialized();
    };
    for (const auto& [profileIdentifier, pair] : conflictingDataContainers) {
        const bool alternativeReady = initialized(pair.AlternativeDataContainer);
        const bool currentReady = initialized(pair.CurrentDataContainer);
        if (!alternativeReady) result.push_back(pair.AlternativeDataContainer);
        if (!currentReady) result.push_back(pair.CurrentDataContainer);
    }
    return result;
}

void DataContainerUtility::InitializeContainersSequentially(std::vector<std::shared_ptr<DataContainer>> containers,
                                                            bool readOnly, Callback callback) {
    // A missing container is passed over.
    InTurnUntilFailure<std::shared_ptr<DataContainer>>(
        std::move(containers),
        [readOnly](const std::shared_ptr<DataContainer>& container, std::function<void(bool)> done) {
            if (container)
                container->Initialize(readOnly, std::move(done));
            else
                done(true);
        },
        std::move(callback));
}

void DataContainerUtility::InitializeContainersSequentially(
    std::vector<std::shared_ptr<IReadonlyDataContainer>> containers, Callback callback) {
    InTurnUntilFailure<std::shared_ptr<IReadonlyDataContainer>>(
        std::move(containers),
        [](const std::shared_ptr<IReadonlyDataContainer>& container, std::function<void(bool)> done) {
            if (container)
                container->Initialize(std::move(done));
            else
                done(true);
        },
        std::move(callback));
}

}  // namespace Halvoran::Data
