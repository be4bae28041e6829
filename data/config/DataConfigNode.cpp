#include "data/config/DataConfigNode.h"

#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Data::Configuration {

DataConfigNode::DataConfigNode()
    : ConfigNode(DefaultNodeFileName),
      dataContainers{DefaultLocalContainer()},
      internalDataContainer(DefaultInternalContainer()) {
    defaultDataContainerKey = dataContainers.front().key;
    defaultLocalDataContainerKey = dataContainers.front().key;
}

namespace {

DataContainerConfiguration BuiltInContainer(std::string key, std::string uniqueDataIdentifier, SavingMode savingMode,
                                            bool serializeOnThread, DataContainerDefinition definition) {
    DataContainerConfiguration container;
    container.key = std::move(key);
    container.uniqueDataIdentifier = std::move(uniqueDataIdentifier);
    container.savingMode = savingMode;
    container.serializeOnThread = serializeOnThread;
    container.dataContainerDefinitionHistory.push_back(std::move(definition));
    return container;
}

}  // namespace

DataContainerConfiguration DataConfigNode::DefaultLocalContainer() {
    return BuiltInContainer(
        "Local", "0", SavingMode::Minimal, true,
        {PreferencesDataProviderTypeName, StringContainerFormatterTypeName, SerializationFormat::Binary, true});
}

DataContainerConfiguration DataConfigNode::DefaultInternalContainer() {
    return BuiltInContainer(
        "Internal", "-1", SavingMode::ManualOnly, false,
        {PreferencesDataProviderTypeName, DictionaryContainerFormatterTypeName, SerializationFormat::Json, false});
}

bool DataConfigNode::UpgradeVersion() {
    if (version >= 1) return false;
    bool changed = false;
    for (auto& container : dataContainers) {
        for (auto& definition : container.dataContainerDefinitionHistory) {
            if (Utility::ReflectionUtility::GetType(definition.providerTypeName)) continue;
            const auto* resolved = Utility::ReflectionUtility::GetTypeIncludingFormerNames(definition.providerTypeName);
            if (!resolved) continue;
            definition.providerTypeName = resolved->FullName();
            changed = true;
        }
    }
    return changed;
}

}  // namespace Halvoran::Data::Configuration
