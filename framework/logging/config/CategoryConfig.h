#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/logging/output/Severity.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::FilteredLogger::Config {

// The filter of one category. Categories are compared by exact, case-sensitive equality.
struct CategoryConfig {
    std::string category;
    Severity logTypeFilter = DefaultSeverityFilter;
    std::uint32_t minimumPriority = 0;
    // Only the configuration tools read this; it never affects filtering.
    bool readOnlyCategory = false;

    static Severity EvaluateSeverityFilter(bool logInfo, bool logWarning, bool logError);
    // The flags in the order info, warning, error; fewer than three is an ArgumentException.
    static Severity EvaluateSeverityFilter(std::span<const bool> severityStates);

    friend bool operator==(const CategoryConfig&, const CategoryConfig&) = default;

    HALVORAN_FIELDS(CategoryConfig) {
        HALVORAN_FIELD(category);
        HALVORAN_FIELD(logTypeFilter);
        HALVORAN_FIELD(minimumPriority);
        HALVORAN_FIELD(readOnlyCategory);
    }
};

}  // namespace Halvoran::FilteredLogger::Config
