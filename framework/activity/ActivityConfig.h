#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran {

// Node "activityConfig": which configured substate blocks the application during an activity.
class ActivityConfig : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "activityConfig";

    ActivityConfig() : ConfigNode("Activity Config") {}
    std::string Key() const override { return ConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }

    // The key of the substate to enter, as configured in the "states" node's subStates.
    std::string activityStateKey = "activity";

    HALVORAN_FIELDS(ActivityConfig) { HALVORAN_FIELD(activityStateKey); }
};

// The activity part's marker.
class ActivityModule {};

}  // namespace Halvoran
