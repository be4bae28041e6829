#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Input {

// Node "inputConfig": whether the framework brings its own UI event dispatcher.
class InputConfig : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "inputConfig";
    static constexpr const char* DefaultNodeFileName = "Input Config Node";

    InputConfig() : ConfigNode(DefaultNodeFileName) {}
    std::string Key() const override { return ConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }

    bool createEventSystem = true;

    HALVORAN_FIELDS(InputConfig) { HALVORAN_FIELD(createEventSystem); }
};

// The input part's marker; nothing uses it.
class DefaultInputModule {};

}  // namespace Halvoran::Input
