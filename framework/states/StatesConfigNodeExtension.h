#pragma once

#include <vector>

#include "framework/config/ConfigNodeExtension.h"
#include "framework/reflection/TypeOf.h"
#include "framework/states/StatesConfigNode.h"

namespace Halvoran::States {

// Adds substates to the "states" node: merged substates come after the node's own.
class StatesConfigNodeExtension : public Config::ConfigNodeExtension {
public:
    StatesConfigNodeExtension() : ConfigNodeExtension("States Config Node Extension") {}

    const Reflection::TypeInfo& ExtendedType() const override { return Reflection::TypeOf<StatesConfigNode>(); }
    // A node of another class is left as it is.
    void MergeTo(Config::ConfigNode& node) override {
        if (auto* states = dynamic_cast<StatesConfigNode*>(&node)) {
            states->subStates.insert(states->subStates.end(), subStates.begin(), subStates.end());
        }
    }

    std::vector<SubStateData> subStates;

    HALVORAN_FIELDS(StatesConfigNodeExtension) { HALVORAN_FIELD(subStates); }
};

}  // namespace Halvoran::States
