#include "data/containers/DataContainerUtility.h"

#include "data/config/DataConfigNodeExtensions.h"
#include "data/containers/DictionaryDataContainer.h"
#include "data/containers/StringSerializedDataContainer.h"
#include "data/formatters/IFormatter.h"
#include "framework/logging/Log.h"
#include "framework/reflection/ReflectionUtility.h"

namespace Halvoran::Data {

namespace {

// Walks the list from index on; each container starts when the previous one has answered.
template <typename Container>
void InitializeFrom(std::shared_ptr<std::vector<std::shared_ptr<Container>>> containers, std::size_t index,
                    const std::function<void(Container&, std::function<void(bool)>)>& initialize,
                    std::function<void(bool)> callback) {
    while (index < containers->size() && !(*containers)[index]) ++index;
    if (index == containers->size()) {
        if (callback) callback(true);
        return;
    }
    initialize(*(*containers)[index], [containers, index, initialize, callback](bool success) {
        if (!success) {
            if (callback) callback(false);
            return;
        }
        InitializeFrom(containers, index + 1, initialize, callback);
    });
}

}  // namespace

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
    InitializeFrom<DataContainer>(
        std::make_shared<std::vector<std::shared_ptr<DataContainer>>>(std::move(containers)), 0,
        [readOnly](DataContainer& container, std::function<void(bool)> done) {
            container.Initialize(readOnly, std::move(done));
        },
        std::move(callback));
}

void DataContainerUtility::InitializeContainersSequentially(
    std::vector<std::shared_ptr<IReadonlyDataContainer>> containers, Callback callback) {
    InitializeFrom<IReadonlyDataContainer>(
        std::make_shared<std::vector<std::shared_ptr<IReadonlyDataContainer>>>(std::move(containers)), 0,
        [](IReadonlyDataContainer& container, std::function<void(bool)> done) {
            container.Initialize(std::move(done));
        },
        std::move(callback));
}

}  // namespace Halvoran::Data
