#pragma once

#include <string>
#include <utility>

#include "framework/reflection/Attribute.h"

namespace Halvoran::FilteredLoggerConfigurator {

// Tells the editing tools how to draw a field of filter settings: the heading it is shown under
// and whether the categories switch is greyed out. The logger never reads it.
class BuildFilterSettingsDrawerAttribute : public Attribute {
public:
    explicit BuildFilterSettingsDrawerAttribute(std::string displayedName, bool disabledAutogenerateCategories = false)
        : displayedName_(std::move(displayedName)), disabledAutogenerateCategories_(disabledAutogenerateCategories) {}

    const std::string& DisplayedName() const { return displayedName_; }
    bool DisabledAutogenerateCategories() const { return disabledAutogenerateCategories_; }

private:
    std::string displayedName_;
    bool disabledAutogenerateCategories_;
};

}  // namespace Halvoran::FilteredLoggerConfigurator
