#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Initialization {

// Node "PluginsRemoteHandlerConfig": where the plug-ins' configuration keeps the difference.
class PluginsRemoteHandlerConfig : public Config::ConfigNode {
public:
    static constexpr const char* NodeKey = "PluginsRemoteHandlerConfig";
    static constexpr const char* DefaultCoreDiffKey = "CORE_CONFIG_DIFF";

    PluginsRemoteHandlerConfig() : ConfigNode("Plugins Remote Handler Config Node") {}
    std::string Key() const override { return NodeKey; }

    // The plug-ins configuration parameter that holds the difference; empty turns the handler off.
    std::string coreDiffKey = DefaultCoreDiffKey;

    HALVORAN_FIELDS(PluginsRemoteHandlerConfig) { HALVORAN_FIELD(coreDiffKey); }
};

}  // namespace Halvoran::Initialization
