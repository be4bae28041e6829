#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "game/data/gameplay/BallStatData.h"
#include "platform/engine/Color.h"

namespace Game {

enum class BowlingBallType { HEAVY = 0, ACCURACY = 1, FAST = 2 };
HALVORAN_ENUM(BowlingBallType, HEAVY, ACCURACY, FAST)

// The member name of the ball type, or its number when the type is not one of the known ones.
std::string BowlingBallTypeName(BowlingBallType type);

// How one ball type turns its thrower's equipment statistics into physics.
struct BallParameters {
    BowlingBallType type = BowlingBallType::HEAVY;
    Engine::Color typeColor{0.0F, 0.0F, 0.0F, 0.0F};
    bool canMove = false;
    bool canRotate = false;
    // The ball throws with the accuracy rules: its own pull ranges, aim limits and aiming guides.
    bool canFocus = false;
    glm::vec2 rotMultMinMax{0.015F, 0.5F};
    glm::vec2 rotSideMinMax{0.0F, 15.0F};
    float rotateSpeedMult = 2.4F;
    float maxTrajectoryRange = 18.0F;
    BallStatData powerToSpeed;
    BallStatData weightToMass;
    BallStatData guideToTrajectoryRange;
    BallStatData guideToAccuracyTrajectoryRange;
    BallStatData controlToGaugeMin;
    BallStatData controlToGaugeMax;
    BallStatData hookToSideSkew;
    BallStatData hookToEndSkew;
    BallStatData hookToMidPoint;
    BallStatData impactToBounce;
    BallStatData weightToStaticFriction;
    BallStatData weightToDynamicFriction;

    float GetSpeed(std::int32_t power) const { return StatsLogic::GetStat(power, powerToSpeed); }
    float GetMass(std::int32_t weight) const { return StatsLogic::GetStat(weight, weightToMass); }
    float GetTrajectoryRange(std::int32_t guide) const { return StatsLogic::GetStat(guide, guideToTrajectoryRange); }
    float GetAccuracyTrajectoryRange(std::int32_t guide) const {
        return StatsLogic::GetStat(guide, guideToAccuracyTrajectoryRange);
    }
    // The slowest and the fastest precision-gauge speed.
    glm::vec2 GetGaugeFactorMinMax(std::int32_t control) const {
        return {StatsLogic::GetStat(control, controlToGaugeMin), StatsLogic::GetStat(control, controlToGaugeMax)};
    }
    float GetSideSkew(std::int32_t hook) const { return StatsLogic::GetStat(hook, hookToSideSkew); }
    float GetEndSkew(std::int32_t hook) const { return StatsLogic::GetStat(hook, hookToEndSkew); }
    float GetMidPointHeight(std::int32_t hook) const { return StatsLogic::GetStat(hook, hookToMidPoint); }
    float GetBounciness(std::int32_t impact) const { return StatsLogic::GetStat(impact, impactToBounce); }
    float GetStaticFriction(std::int32_t weight) const { return StatsLogic::GetStat(weight, weightToStaticFriction); }
    float GetDynamicFriction(std::int32_t weight) const { return StatsLogic::GetStat(weight, weightToDynamicFriction); }

    HALVORAN_FIELDS(BallParameters) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(typeColor);
        HALVORAN_FIELD(canMove);
        HALVORAN_FIELD(canRotate);
        HALVORAN_FIELD(canFocus);
        HALVORAN_FIELD(rotMultMinMax);
        HALVORAN_FIELD(rotSideMinMax);
        HALVORAN_FIELD(rotateSpeedMult);
        HALVORAN_FIELD(maxTrajectoryRange);
        HALVORAN_FIELD(powerToSpeed);
        HALVORAN_FIELD(weightToMass);
        HALVORAN_FIELD(guideToTrajectoryRange);
        HALVORAN_FIELD(guideToAccuracyTrajectoryRange);
        HALVORAN_FIELD(controlToGaugeMin);
        HALVORAN_FIELD(controlToGaugeMax);
        HALVORAN_FIELD(hookToSideSkew);
        HALVORAN_FIELD(hookToEndSkew);
        HALVORAN_FIELD(hookToMidPoint);
        HALVORAN_FIELD(impactToBounce);
        HALVORAN_FIELD(weightToStaticFriction);
        HALVORAN_FIELD(weightToDynamicFriction);
    }
};

// The physics of one ball for one player, from that player's equipment statistics.
struct BallParametersData {
    float initialSpeed = 0.0F;
    float ballMass = 0.0F;
    float trajectoryRange = 0.0F;
    float accuracyTrajectoryRange = 0.0F;
    glm::vec2 gaugeFactorMinMax{0.0F, 0.0F};
    float sideSkewMod = 0.0F;
    float endSkewMod = 0.0F;
    float midPointHeightMod = 0.0F;
    float bounciness = 0.0F;
    float staticFriction = 0.0F;
    float dynamicFriction = 0.0F;

    HALVORAN_FIELDS(BallParametersData) {
        HALVORAN_FIELD(initialSpeed);
        HALVORAN_FIELD(ballMass);
        HALVORAN_FIELD(trajectoryRange);
        HALVORAN_FIELD(accuracyTrajectoryRange);
        HALVORAN_FIELD(gaugeFactorMinMax);
        HALVORAN_FIELD(sideSkewMod);
        HALVORAN_FIELD(endSkewMod);
        HALVORAN_FIELD(midPointHeightMod);
        HALVORAN_FIELD(bounciness);
        HALVORAN_FIELD(staticFriction);
        HALVORAN_FIELD(dynamicFriction);
    }
};

// Node "gameplayBallsConfig": the aim limits and the parameters of every ball type.
class GameplayBallsConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "gameplayBallsConfig";

    GameplayBallsConfig() : ConfigNode("Gameplay Balls Config") {}
    std::string Key() const override { return ConfigKey; }
    // The curves that become a ball's mass and material must give physical values at every
    // statistic.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // The first entry for the type; none, with an error in the log, when the type has no entry.
    const BallParameters* GetBallParameters(BowlingBallType type) const;
    // The same without a word in the log, for a reader that asks at every use.
    const BallParameters* FindBallParameters(BowlingBallType type) const;

    float rotationMaxAngle = 0.0F;
    float skewMaxAngle = 0.0F;
    float pressedTimeMult = 0.0F;
    glm::vec2 rangeMinMax{0.0F, 0.0F};
    glm::vec2 rangeMinMaxAccuracy{0.0F, 0.0F};
    float rotateSpeedMaxTime = 0.0F;
    std::vector<BallParameters> ballParametersList;

    HALVORAN_FIELDS(GameplayBallsConfig) {
        HALVORAN_FIELD(rotationMaxAngle);
        HALVORAN_FIELD(skewMaxAngle);
        HALVORAN_FIELD(pressedTimeMult);
        HALVORAN_FIELD(rangeMinMax);
        HALVORAN_FIELD(rangeMinMaxAccuracy);
        HALVORAN_FIELD(rotateSpeedMaxTime);
        HALVORAN_FIELD(ballParametersList);
    }
};

}  // namespace Game
