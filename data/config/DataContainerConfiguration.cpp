/*
 * Finds a property's definition in a container by its exact key, returning a pointer into the
 * container.
 */
#include "data/config/DataContainerConfiguration.h"

namespace Halvoran::Data::Configuration {

const PropertyDefinition* DataContainerConfiguration::FindPropertyDefinition(const std::string& propertyKey) const {
    for (const auto& definition : propertiesDefinitions) {
        if (definition.key == propertyKey) return &definition;
    }
    // Generated definitions come second, so one listed directly wins when both have the key.
    for (const auto& generated : generatedPropertiesDefinitions) {
        for (const auto& definition : generated.propertiesDefinitions) {
            if (definition.key == propertyKey) return &definition;
        }
    }
    return nullptr;
}

}  // namespace Halvoran::Data::Configuration
