#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// Node "forceMeterParametersConfig": the power meter of the match screen.
class ForceMeterParametersConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "forceMeterParametersConfig";

    ForceMeterParametersConfig() : ConfigNode("Force Meter Parameters Config") {}
    std::string Key() const override { return ConfigKey; }

    bool isActiveInGame = false;
    // False shows the speed in miles.
    bool isKilometers = false;
    float minValue = 0.0F;
    float maxValue = 0.0F;

    HALVORAN_FIELDS(ForceMeterParametersConfig) {
        HALVORAN_FIELD(isActiveInGame);
        HALVORAN_FIELD(isKilometers);
        HALVORAN_FIELD(minValue);
        HALVORAN_FIELD(maxValue);
    }
};

// Node "ScoreAnnouncerConfig": the announcer's strike texts.
class ScoreAnnouncerConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "ScoreAnnouncerConfig";

    ScoreAnnouncerConfig() : ConfigNode("Score Announcer Config") {}
    std::string Key() const override { return ConfigKey; }

    float alternativeTextChance = 0.2F;

    HALVORAN_FIELDS(ScoreAnnouncerConfig) { HALVORAN_FIELD(alternativeTextChance); }
};

}  // namespace Game
