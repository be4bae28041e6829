/*
 * Joins the category rules of all three sources into one cached list, handed out as a copy.
 */
#include "framework/loggerconfig/LoggerConfiguratorSettings.h"

namespace Halvoran::FilteredLoggerConfigurator {

std::vector<FilteredLogger::Config::CategoryConfig> LoggerConfiguratorSettings::Categories() const {
    // Runs under the cache's lock, which is not recursive: calling Categories or ForgetCategories
    // in here would deadlock.
    return allCategories_.GetOrMake([this] {
        std::vector<CategoryConfig> all(predefinedCategories.categories);
        all.insert(all.end(), customCategories.begin(), customCategories.end());
        for (const auto& group : groupedCategories)
            all.insert(all.end(), group.categories.begin(), group.categories.end());
        return all;
    });
}

}  // namespace Halvoran::FilteredLoggerConfigurator
