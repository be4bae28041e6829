#pragma once

#include <vector>

#include "framework/logging/config/CategoryConfig.h"
#include "framework/loggerconfig/BuildFilterSettings.h"
#include "framework/loggerconfig/BuildFilterSettingsDrawerAttribute.h"
#include "framework/loggerconfig/CategoriesCache.h"
#include "framework/loggerconfig/CategoryGroup.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::FilteredLoggerConfigurator {

// The logger settings both stored forms hold: filter settings for three kinds of build, of which
// the device uses the release ones (the other two are content that nothing on the device reads),
// and the category rules in a predefined group, a free list and named groups.
struct LoggerConfiguratorSettings {
    using Severity = FilteredLogger::Severity;
    using CategoryConfig = FilteredLogger::Config::CategoryConfig;

    static constexpr const char* PredefinedCategoriesGroupName = "Predefined Categories";

    BuildFilterSettings releaseBuildFilterSettings{Severity::Warning | Severity::Error};
    BuildFilterSettings devBuildFilterSettings;
    BuildFilterSettings editorFilterSettings;
    CategoryGroup predefinedCategories{PredefinedCategoriesGroupName, true};
    std::vector<CategoryConfig> customCategories;
    std::vector<CategoryGroup> groupedCategories;

    const BuildFilterSettings& CurrentBuildFilterSettings() const { return releaseBuildFilterSettings; }

    // The rules of the predefined group, then the free list, then each named group in list
    // order: made on the first request and kept until ForgetCategories.
    std::vector<CategoryConfig> Categories() const;
    void ForgetCategories() { allCategories_.Clear(); }

    HALVORAN_FIELDS(LoggerConfiguratorSettings) {
        HALVORAN_FIELD(releaseBuildFilterSettings).Mark<BuildFilterSettingsDrawerAttribute>("Release Build");
        HALVORAN_FIELD(devBuildFilterSettings).Mark<BuildFilterSettingsDrawerAttribute>("Development Build");
        HALVORAN_FIELD(editorFilterSettings).Mark<BuildFilterSettingsDrawerAttribute>("Editor");
        HALVORAN_FIELD(predefinedCategories);
        HALVORAN_FIELD(customCategories);
        HALVORAN_FIELD(groupedCategories);
    }

private:
    CategoriesCache allCategories_;
};

}  // namespace Halvoran::FilteredLoggerConfigurator
