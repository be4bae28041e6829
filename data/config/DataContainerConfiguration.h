#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/config/DataContainerDefinition.h"
#include "data/config/PropertyDefinition.h"
#include "data/config/SavingMode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Data::Configuration {

// One data container: its key, how and when it is saved, which properties belong to it, and
// where its data has been kept over time.
struct DataContainerConfiguration {
    virtual ~DataContainerConfiguration() = default;

    std::string key;
    bool initializeAutomatically = true;
    std::string uniqueDataIdentifier;
    SavingMode savingMode = SavingMode::Minimal;
    bool enableSaveBatching = false;
    float saveBatchingDuration = 0.0333f;
    bool serializeOnThread = true;
    bool initializeConflictingContainers = false;
    std::vector<PropertyDefinition> propertiesDefinitions;
    std::vector<GeneratedPropertiesDefinition> generatedPropertiesDefinitions;
    // Oldest first; the last entry is how the container is stored now.
    std::vector<DataContainerDefinition> dataContainerDefinitionHistory;

    // The last entry of the history; null when the history is empty.
    const DataContainerDefinition* CurrentDataContainerDefinition() const {
        return dataContainerDefinitionHistory.empty() ? nullptr : &dataContainerDefinitionHistory.back();
    }

    // The definition of the key in this container: its own list first, then the generated lists
    // in order; null when the key is not configured here.
    const PropertyDefinition* FindPropertyDefinition(const std::string& propertyKey) const;

    // A copy of the same class (a generated configuration stays one).
    virtual std::shared_ptr<DataContainerConfiguration> Clone() const {
        return std::make_shared<DataContainerConfiguration>(*this);
    }

    HALVORAN_FIELDS(DataContainerConfiguration) {
        HALVORAN_FIELD(key);
        HALVORAN_FIELD(initializeAutomatically);
        HALVORAN_FIELD(uniqueDataIdentifier);
        HALVORAN_FIELD(savingMode);
        HALVORAN_FIELD(enableSaveBatching);
        HALVORAN_FIELD(saveBatchingDuration);
        HALVORAN_FIELD(serializeOnThread);
        HALVORAN_FIELD(initializeConflictingContainers);
        HALVORAN_FIELD(propertiesDefinitions);
        HALVORAN_FIELD(generatedPropertiesDefinitions);
        HALVORAN_FIELD(dataContainerDefinitionHistory);
    }
};

// A container produced by a configuration generator; nothing reads the label.
struct GeneratedDataContainerConfiguration : DataContainerConfiguration {
    std::string generatorId;

    std::shared_ptr<DataContainerConfiguration> Clone() const override {
        return std::make_shared<GeneratedDataContainerConfiguration>(*this);
    }

    HALVORAN_FIELDS(GeneratedDataContainerConfiguration) { HALVORAN_FIELD(generatorId); }
};

}  // namespace Halvoran::Data::Configuration
