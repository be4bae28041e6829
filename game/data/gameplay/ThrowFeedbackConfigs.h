#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// Node "forceMeterParametersConfig": the power meter of the match screen.
class ForceMeterParametersConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "forceMeterParametersConfig";

    ForceMeterParametersConfig() : ConfigNode("Force Meter Parameters Config") {}
    std::string Key() const override { return ConfigKey; }
    // Both marks are fills of the meter, the upper one not below the lower.
    void CollectProblems(std::vector<std::string>& problems) const override;

    bool isActiveInGame = false;
    // False shows the speed in miles.
    bool isKilometers = false;
    // The fill at no power and at full power; the meter is blocked beyond maxValue.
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
    // The chance is a probability.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // How often a run of three to five strikes shows its second text.
    float alternativeTextChance = 0.2F;

    HALVORAN_FIELDS(ScoreAnnouncerConfig) { HALVORAN_FIELD(alternativeTextChance); }

    // The localisation key of the strike text for that many strikes in a row; none beyond five
    // or below zero. Runs of three to five show their second key when a draw in [0, 1) falls
    // below alternativeTextChance.
    std::optional<std::string> GetStrikeText(int strikesInARow) const;
};

}  // namespace Game
