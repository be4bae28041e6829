#pragma once

#include <string>

#include "framework/reflection/FieldList.h"

namespace Halvoran::Data::Configuration {

// An old name under which a type may still appear in stored data.
struct FormerTypeNameDefinition {
    std::string typeName;
    std::string formerTypeName;

    HALVORAN_FIELDS(FormerTypeNameDefinition) {
        HALVORAN_FIELD(typeName);
        HALVORAN_FIELD(formerTypeName);
    }
};

}  // namespace Halvoran::Data::Configuration
