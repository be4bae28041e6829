#pragma once

#include <string>
#include <string_view>

#include "framework/logging/output/Severity.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::FilteredLoggerConfigurator {

// The logger's filter settings for one kind of build.
struct BuildFilterSettings {
    using Severity = FilteredLogger::Severity;

    BuildFilterSettings();
    // The defaults, with the severities shown set to customFilter.
    explicit BuildFilterSettings(Severity customFilter);

    // The full type name of the output class, as the configuration names it (possibly a former name).
    std::string outputType;
    Severity typeFilter = FilteredLogger::DefaultSeverityFilter;
    // Take a line's categories from the calling code.
    bool autogenerateCategories = true;

    // The output class outputType names, also under a former name: its present full name, or
    // empty when the name is empty or names no output class.
    std::string OutputProviderType() const;
    void SetOutputProviderType(std::string_view fullTypeName) { outputType = std::string(fullTypeName); }

    HALVORAN_FIELDS(BuildFilterSettings) {
        HALVORAN_FIELD(outputType);
        HALVORAN_FIELD(typeFilter);
        HALVORAN_FIELD(autogenerateCategories);
    }
};

}  // namespace Halvoran::FilteredLoggerConfigurator
