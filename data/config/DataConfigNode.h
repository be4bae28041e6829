#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/config/DataContainerConfiguration.h"
#include "data/config/FormerTypeNameDefinition.h"
#include "data/config/ProfileDefinition.h"
#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeContracts.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Data::Configuration {

// Node "data": which containers exist, how each is stored and saved, which properties belong
// where, the data profiles, and a few switches of the data service. Read afresh at every
// initialization of the data service; a patch changes the live node in place.
class DataConfigNode : public Halvoran::Config::ConfigNode, public Halvoran::Config::IVersionedConfigNode {
public:
    static constexpr const char* ConfigKey = "data";
    static constexpr const char* DefaultNodeFileName = "Data Config Node";
    static constexpr int CurrentVersion = 1;

    DataConfigNode();

    std::string Key() const override { return ConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }
    // Below version 1, provider type names of the listed containers that only resolve through
    // former type names are replaced by the present names. The version itself stays.
    bool UpgradeVersion() override;
    // The data service needs containers it can create (a key, a provider and a formatter that
    // resolve), default keys that name them, and a save request batcher it can make.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // The built-in containers of a new node.
    static DataContainerConfiguration DefaultLocalContainer();
    static DataContainerConfiguration DefaultInternalContainer();

    int version = CurrentVersion;
    bool allowClear = true;
    std::string defaultDataContainerKey;
    std::string defaultLocalDataContainerKey;
    // Empty: no container keeps data on the backend.
    std::string defaultCloudDataContainerKey;
    std::vector<DataContainerConfiguration> dataContainers;
    std::vector<GeneratedDataContainerConfiguration> generatedDataContainers;
    std::optional<DataContainerConfiguration> internalDataContainer;
    bool reinitializeCoreOnProfileSwitch = true;
    std::vector<ProfileDefinition> profiles;
    bool saveAllDataOnDeinitialization = false;
    std::vector<FormerTypeNameDefinition> formerTypeNameDefinitions;
    std::string saveRequestBatcherTypeName = "TaskSaveRequestBatcher";

    HALVORAN_FIELDS(DataConfigNode) {
        HALVORAN_FIELD(version);
        HALVORAN_FIELD(allowClear);
        HALVORAN_FIELD(defaultDataContainerKey);
        HALVORAN_FIELD(defaultLocalDataContainerKey);
        HALVORAN_FIELD(defaultCloudDataContainerKey);
        HALVORAN_FIELD(dataContainers);
        HALVORAN_FIELD(generatedDataContainers);
        HALVORAN_FIELD(internalDataContainer);
        HALVORAN_FIELD(reinitializeCoreOnProfileSwitch);
        HALVORAN_FIELD(profiles);
        HALVORAN_FIELD(saveAllDataOnDeinitialization);
        HALVORAN_FIELD(formerTypeNameDefinitions);
        HALVORAN_FIELD(saveRequestBatcherTypeName);
    }
};

}  // namespace Halvoran::Data::Configuration

namespace Halvoran::Data::Config {

// The same node under the name older configuration assets use.
class DataConfigNode : public Configuration::DataConfigNode {
public:
    HALVORAN_FIELDS(DataConfigNode) {}
};

}  // namespace Halvoran::Data::Config
