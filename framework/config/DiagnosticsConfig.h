#pragma once

#include <string>

#include "framework/config/ConfigNode.h"

namespace Halvoran::Config {

// Node "diagnostics": the error policy's setting (Exceptions reads the raw leaf, so a patch
// takes effect at once; this node is the typed view of the same entry).
class DiagnosticsConfig : public ConfigNode {
public:
    static constexpr const char* NodeKey = "diagnostics";

    DiagnosticsConfig() : ConfigNode("Diagnostics Config Node") {}
    std::string Key() const override { return NodeKey; }

    bool throwExceptions = true;

    HALVORAN_FIELDS(DiagnosticsConfig) { HALVORAN_FIELD(throwExceptions); }
};

}  // namespace Halvoran::Config
