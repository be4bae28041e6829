#pragma once

#include <string>
#include <vector>

#include "framework/logging/config/CategoryConfig.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::FilteredLoggerConfigurator {

// A named list of category rules. The two flags only govern what the configuration tools let
// an editor change.
struct CategoryGroup {
    using CategoryConfig = FilteredLogger::Config::CategoryConfig;

    CategoryGroup() = default;
    // A group whose name is locked.
    explicit CategoryGroup(std::string groupName) : disableNameChanges(true), name(std::move(groupName)) {}
    CategoryGroup(std::string groupName, bool lockCategories)
        : disableNameChanges(true), disableCategoriesChanges(lockCategories), name(std::move(groupName)) {}

    bool disableNameChanges = false;
    bool disableCategoriesChanges = false;
    std::string name = "New Group";
    std::vector<CategoryConfig> categories;

    HALVORAN_FIELDS(CategoryGroup) {
        HALVORAN_FIELD(disableNameChanges);
        HALVORAN_FIELD(disableCategoriesChanges);
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(categories);
    }
};

}  // namespace Halvoran::FilteredLoggerConfigurator
