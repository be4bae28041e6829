#pragma once

#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Halvoran::Data::Configuration {

// A property that belongs to a container. Each converter is the full type name of an
// ISmartPropertyConverter; their number is the current format version of the property's value.
struct PropertyDefinition {
    std::string key;
    std::vector<std::string> converters;

    HALVORAN_FIELDS(PropertyDefinition) {
        HALVORAN_FIELD(key);
        HALVORAN_FIELD(converters);
    }
};

// A property definition produced by a configuration generator.
struct GeneratedPropertyDefinition : PropertyDefinition {
    HALVORAN_FIELDS(GeneratedPropertyDefinition) {}
};

// A generated list of property definitions; generatorId only labels where it came from.
struct GeneratedPropertiesDefinition {
    std::string generatorId;
    std::vector<GeneratedPropertyDefinition> propertiesDefinitions;

    HALVORAN_FIELDS(GeneratedPropertiesDefinition) {
        HALVORAN_FIELD(generatorId);
        HALVORAN_FIELD(propertiesDefinitions);
    }
};

}  // namespace Halvoran::Data::Configuration
