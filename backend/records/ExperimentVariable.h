#pragma once

#include <string>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// One variable of the login's experiment assignment. A variable named like a title-data key
// redirects that key to the title-data key in its value.
struct ExperimentVariable {
    std::string name;
    std::string value;

    ExperimentVariable() = default;
    ExperimentVariable(std::string experimentName, std::string experimentValue)
        : name(std::move(experimentName)), value(std::move(experimentValue)) {}

    HALVORAN_FIELDS(ExperimentVariable) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(value);
    }
};

}  // namespace Halvoran::GameBackend
