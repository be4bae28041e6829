#pragma once

#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// Node "DataConfigExtension": how the game spaces its own requests to save all player data.
class DataConfigExtension : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "DataConfigExtension";

    DataConfigExtension() : ConfigNode("Data Config Extension") {}
    std::string Key() const override { return ConfigKey; }
    // The interval between two saves is never negative.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // Keep a minimum interval between two unforced saves.
    bool UseSaveBatching = true;
    // That interval, in seconds of server time.
    float SaveBatchingTimeInS = 10.0f;

    HALVORAN_FIELDS(DataConfigExtension) {
        HALVORAN_FIELD(UseSaveBatching);
        HALVORAN_FIELD(SaveBatchingTimeInS);
    }
};

}  // namespace Game
