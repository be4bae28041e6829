#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "game/data/ai/AiForcedThrows.h"

namespace Game {

// The computer opponent's throw limits on one venue. Ranges are (min, max).
struct AiParamsPerArena {
    // The venue index of the match.
    int arenaID = 0;
    // Chance of taking the ball suited to the last result instead of a random one.
    float chanceToPickupProperBall = 0.66F;
    // Lane units either side of the aimed pin.
    float rotationMaxDeltaX = 0.1F;
    glm::vec2 throwPowerFactorMinMax{0.0F, 0.0F};
    glm::vec2 throwMinMaxAngle{0.0F, 0.0F};
    glm::vec2 throwPrecisionMinMax{0.0F, 0.0F};

    HALVORAN_FIELDS(AiParamsPerArena) {
        HALVORAN_FIELD(arenaID);
        HALVORAN_FIELD(chanceToPickupProperBall);
        HALVORAN_FIELD(rotationMaxDeltaX);
        HALVORAN_FIELD(throwPowerFactorMinMax);
        HALVORAN_FIELD(throwMinMaxAngle);
        HALVORAN_FIELD(throwPrecisionMinMax);
    }
};

// The prescribed plans of one venue, by the number of the player's match there.
struct AiForcedThrowsPerArena {
    int arenaNo = 0;
    std::vector<AiForcedThrows> throwTypesPerMatch;

    HALVORAN_FIELDS(AiForcedThrowsPerArena) {
        HALVORAN_FIELD(arenaNo);
        HALVORAN_FIELD(throwTypesPerMatch);
    }
};

// From this many lost or drawn matches in a row on, the losing-streak plan comes with this chance.
struct AiForcedThrowsLoseStreaks {
    int streaksThreshold = 0;
    float chances = 0.0F;

    HALVORAN_FIELDS(AiForcedThrowsLoseStreaks) {
        HALVORAN_FIELD(streaksThreshold);
        HALVORAN_FIELD(chances);
    }
};

// Node "aiGameplayConfig": how the computer opponent imitates a thrower. Times are seconds,
// ranges (min, max) drawn uniformly; the wait arrays hold one range per possible action, of
// which a drawn number of leading entries is used, so their last entry is never reached.
class AiGameplayConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "aiGameplayConfig";

    AiGameplayConfig() : ConfigNode("AI Gameplay Config") {}
    std::string Key() const override { return ConfigKey; }
    // Chances within [0, 1] (forceMoveChances within [0, 100]), times and ranges never negative
    // and never reversed.
    void CollectProblems(std::vector<std::string>& problems) const override;

    std::vector<glm::vec2> timesToPickupMinMax;
    std::vector<glm::vec2> timesToPickupTieMinMax;
    float releaseTime = 1.0F;
    glm::vec2 positioningTimeMinMax{0.0F, 0.0F};
    std::vector<glm::vec2> timesToPositioningMinMax;
    std::vector<glm::vec2> timesToPositioningTieMinMax;
    // Percent: a whole number drawn from 0 to 99 at most this gives the extra move.
    int forceMoveChances = 90;
    glm::vec2 forceMoveTimeMinMax{0.0F, 0.0F};
    float positioningSafeBorder = 0.03F;
    glm::vec2 rotationMinMaxTime{0.0F, 0.0F};
    glm::vec2 rotationTieMinMaxTime{0.0F, 0.0F};
    glm::vec2 throwMinMaxTime{0.0F, 0.0F};
    glm::vec2 throwTieMinMaxTime{0.0F, 0.0F};
    std::vector<AiForcedThrowsPerArena> forcedAiThrowTypes;
    // Ascending thresholds.
    std::vector<AiForcedThrowsLoseStreaks> forcedThrowsLoseStreaksChances;
    AiForcedThrows forcedThrowsLoseStreaks;
    std::vector<AiParamsPerArena> aiParams;
    float missButOneChance = 0.2F;
    float splitMissChance = 0.75F;
    float sideMissChance = 0.75F;
    float notMissChance = 0.75F;
    float manyPinsChance = 0.66F;
    float channelSameSideChance = 0.2F;
    glm::vec2 channelXMinMax{0.0F, 0.0F};
    glm::vec2 channelZMinMax{0.0F, 0.0F};
    glm::vec2 channelMidPointXRatioMinMax{0.0F, 0.0F};
    glm::vec2 channelMidPointZRatioMinMax{0.0F, 0.0F};
    glm::vec2 splitMidPointXRatioMinMax{0.0F, 0.0F};
    glm::vec2 splitMidPointZRatioMinMax{0.0F, 0.0F};
    glm::vec2 singleOffsetXMinMax{0.0F, 0.0F};
    glm::vec2 singleMidPointXRatioMinMax{0.0F, 0.0F};
    glm::vec2 singleMidPointZRatioMinMax{0.0F, 0.0F};
    float sideXPos = 0.36F;
    glm::vec2 sideMidPointXRatioMinMax{0.0F, 0.0F};
    glm::vec2 sideMidPointZRatioMinMax{0.0F, 0.0F};

    HALVORAN_FIELDS(AiGameplayConfig) {
        HALVORAN_FIELD(timesToPickupMinMax);
        HALVORAN_FIELD(timesToPickupTieMinMax);
        HALVORAN_FIELD(releaseTime);
        HALVORAN_FIELD(positioningTimeMinMax);
        HALVORAN_FIELD(timesToPositioningMinMax);
        HALVORAN_FIELD(timesToPositioningTieMinMax);
        HALVORAN_FIELD(forceMoveChances);
        HALVORAN_FIELD(forceMoveTimeMinMax);
        HALVORAN_FIELD(positioningSafeBorder);
        HALVORAN_FIELD(rotationMinMaxTime);
        HALVORAN_FIELD(rotationTieMinMaxTime);
        HALVORAN_FIELD(throwMinMaxTime);
        HALVORAN_FIELD(throwTieMinMaxTime);
        HALVORAN_FIELD(forcedAiThrowTypes);
        HALVORAN_FIELD(forcedThrowsLoseStreaksChances);
        HALVORAN_FIELD(forcedThrowsLoseStreaks);
        HALVORAN_FIELD(aiParams);
        HALVORAN_FIELD(missButOneChance);
        HALVORAN_FIELD(splitMissChance);
        HALVORAN_FIELD(sideMissChance);
        HALVORAN_FIELD(notMissChance);
        HALVORAN_FIELD(manyPinsChance);
        HALVORAN_FIELD(channelSameSideChance);
        HALVORAN_FIELD(channelXMinMax);
        HALVORAN_FIELD(channelZMinMax);
        HALVORAN_FIELD(channelMidPointXRatioMinMax);
        HALVORAN_FIELD(channelMidPointZRatioMinMax);
        HALVORAN_FIELD(splitMidPointXRatioMinMax);
        HALVORAN_FIELD(splitMidPointZRatioMinMax);
        HALVORAN_FIELD(singleOffsetXMinMax);
        HALVORAN_FIELD(singleMidPointXRatioMinMax);
        HALVORAN_FIELD(singleMidPointZRatioMinMax);
        HALVORAN_FIELD(sideXPos);
        HALVORAN_FIELD(sideMidPointXRatioMinMax);
        HALVORAN_FIELD(sideMidPointZRatioMinMax);
    }
};

}  // namespace Game
