#pragma once

#include <string>

// SerializationFormat is declared with the provider contract, which carries it.
#include "data/providers/IDataProvider.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Data::Configuration {

// Full type names of the storage classes that the built-in containers and the fallback
// container use; the type lookup resolves them (they are registered by the data area).
inline constexpr const char* PreferencesDataProviderTypeName = "Halvoran.Data.PreferencesDataProvider";
inline constexpr const char* StringContainerFormatterTypeName =
    "Halvoran.Data.StringContainerToDictionaryProviderFormatter";
inline constexpr const char* DictionaryContainerFormatterTypeName = "Halvoran.Data.DictionaryContainerFormatter";

// One way of storing a container: which provider keeps its text, which formatter shapes it, and
// in which form the values are written.
struct DataContainerDefinition {
    std::string providerTypeName;
    std::string formatterTypeName;
    SerializationFormat serializationFormat = SerializationFormat::Binary;
    // Off: the provider is given the empty profile identifier, so every profile shares the data.
    bool enableProfileSupport = true;

    friend bool operator==(const DataContainerDefinition&, const DataContainerDefinition&) = default;

    HALVORAN_FIELDS(DataContainerDefinition) {
        HALVORAN_FIELD(providerTypeName);
        HALVORAN_FIELD(formatterTypeName);
        HALVORAN_FIELD(serializationFormat);
        HALVORAN_FIELD(enableProfileSupport);
    }
};

}  // namespace Halvoran::Data::Configuration
