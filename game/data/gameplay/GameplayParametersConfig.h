/*
 * Holds the match's general tuning as plain public fields whose initializers are the defaults, and
 * lists them for reflection so that the configuration tree can supply other values. Reading or
 * patching the node ends in a refresh of one derived value, the cached power-to-speed range, which
 * the throw reads instead of the field it comes from. The problem check covers the durations and
 * the maintenance interval and leaves the other fields alone.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// Node "gameplayParameters": the general tuning of a match (object templates, throw input and
// throw-level thresholds, slow motion, hint delays).
class GameplayParametersConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "gameplayParameters";

    // The name passed to the base is not the key: Key() returns ConfigKey, and problems are
    // collected under that.
    GameplayParametersConfig() : ConfigNode("Gameplay Parameters Config") {}
    std::string Key() const override { return ConfigKey; }
    // Durations are never negative, and the maintenance check waits a while between two checks.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // Both hooks have to end in CacheFields. If the range changes from {1, 2} to {1, 3} without
    // either of them running, the throw still works with {1, 2}.
    void OnDeserialization(const void* sender) override;
    void OnContentExternallyUpdated() override;

    // The first four defaults end in a slash while UfoPath and the effects controllers do not, so
    // a replacement value should keep the form of its default.
    std::string CharacterPath = "Bundles/Balls/";
    std::string BallsPath = "Bundles/Balls/Models/";
    std::string BallsTypeBasePath = "Bundles/Balls/TypeBase/";
    std::string PinsPath = "Bundles/Pins/";
    // The three controller templates share a default but are separate fields: changing one leaves
    // the other two as they were.
    std::string CharacterControllerTemplate = "GameBaseball";
    std::string BallControllerTemplate = "GameBaseball";
    std::string PinsControllerTemplate = "GameBaseball";
    std::string IntroCameraTemplate = "GameIntroCamera";
    std::string BallTrajectoryTemplate = "Game/BowlingBallTrajectoryController";
    std::string BallInfoTemplate = "Game/BowlingBallsInfo";
    std::string SplineFollowTemplate = "Game/SplineFollowController";
    std::string UfoPath = "Bundles/PinsCollectors/UFOCollector";
    std::string EffectsController = "Bundles/GameEffectsController";
    std::string LabelsEffectsController = "Bundles/LabelsEffectsController";
    // Empty by default, so it names no template until the configuration supplies some.
    std::vector<std::string> TemplatesToPreload;
    // Speed multiplier at power 0 and at power 1; the throw reads the cached copy.
    glm::vec2 PowerToSpeedMultMinMax{0.0F, 0.0F};
    // Zero at both ends until configured, like the speed range above.
    glm::vec2 BallEffectScaleMinMax{0.0F, 0.0F};
    bool AutoPickup = false;
    bool UsePinsCollector = true;
    bool UseSlowMotion = true;
    std::int32_t maxSlowMosPerMatch = 1;
    float crowdReactionMult = 0.35F;
    // Easing ids of the slow-motion start (quadratic in) and end (quadratic out).
    std::int32_t startEase = 5;
    // With the defaults the start heads for 0.18 and the end for 1.0, each with a duration of
    // 0.21. A duration of 0 is accepted, a negative one reported.
    float startDuration = 0.21F;
    float startTargetValue = 0.18F;
    std::int32_t endEase = 6;
    float endDuration = 0.21F;
    float endTargetValue = 1.0F;
    float moveThreshold = 0.045F;
    float ballRollMult = 1.3F;
    float minimumPowerFactor = 0.39F;
    float maxPowerFactorVisual = 0.6F;
    float ballLerpTimeXZ = 1.0F;
    float ballLerpTimeY = 1.0F;
    float ballHideToCatchTime = 0.39F;
    // In the MinMax pairs the vector's x is the lower end and its y the upper: this one spans 0.6
    // centred on zero, while the z range below starts at 0 and has no negative part.
    glm::vec2 xMoveMinMax{-0.3F, 0.3F};
    glm::vec2 zMoveMinMax{0.0F, 0.3F};
    float zMoveMaxVisual = -0.84F;
    float yMoveMaxVisual = 0.2F;
    // The three Accuracy fields start with the same values as their counterparts above but are
    // stored apart, so tuning one set does not carry over to the other.
    float zMoveMaxVisualAccuracy = -0.84F;
    glm::vec2 xMoveMinMaxAccuracy{-0.3F, 0.3F};
    glm::vec2 zMoveMinMaxAccuracy{0.0F, 0.3F};
    // The throw levels have no sensible code default: the configuration tree supplies them.
    float PerfectThrowPoint = 0.0F;
    // With all of these at 0 the perfect point and the three thresholds coincide, so the levels
    // cannot be told apart until values are supplied.
    float GreatThrowThreshold = 0.0F;
    float GoodThrowThreshold = 0.0F;
    float BadThrowThreshold = 0.0F;
    float overPowerMult = 0.1F;
    float ChooseBallCallToActionTime = 2.7F;
    float MoveBallCallToActionTime = 2.7F;
    // In minutes, so the default is 450 seconds; it must be above 0.
    float BackendMaintenanceCheckIntervalMinutes = 7.5F;
    // Not a key of the node: refreshed whenever the node is read or patched.
    glm::vec2 CachedPowerToSpeedMultMinMax{0.0F, 0.0F};

    // A new tuning field needs an entry here besides its declaration. CachedPowerToSpeedMultMinMax
    // has none, so its value comes from CacheFields alone.
    HALVORAN_FIELDS(GameplayParametersConfig) {
        HALVORAN_FIELD(CharacterPath);
        HALVORAN_FIELD(BallsPath);
        HALVORAN_FIELD(BallsTypeBasePath);
        HALVORAN_FIELD(PinsPath);
        HALVORAN_FIELD(CharacterControllerTemplate);
        HALVORAN_FIELD(BallControllerTemplate);
        HALVORAN_FIELD(PinsControllerTemplate);
        HALVORAN_FIELD(IntroCameraTemplate);
        HALVORAN_FIELD(BallTrajectoryTemplate);
        HALVORAN_FIELD(BallInfoTemplate);
        HALVORAN_FIELD(SplineFollowTemplate);
        HALVORAN_FIELD(UfoPath);
        HALVORAN_FIELD(EffectsController);
        HALVORAN_FIELD(LabelsEffectsController);
        HALVORAN_FIELD(TemplatesToPreload);
        HALVORAN_FIELD(PowerToSpeedMultMinMax);
        HALVORAN_FIELD(BallEffectScaleMinMax);
        HALVORAN_FIELD(AutoPickup);
        HALVORAN_FIELD(UsePinsCollector);
        HALVORAN_FIELD(UseSlowMotion);
        HALVORAN_FIELD(maxSlowMosPerMatch);
        HALVORAN_FIELD(crowdReactionMult);
        HALVORAN_FIELD(startEase);
        HALVORAN_FIELD(startDuration);
        HALVORAN_FIELD(startTargetValue);
        HALVORAN_FIELD(endEase);
        HALVORAN_FIELD(endDuration);
        HALVORAN_FIELD(endTargetValue);
        HALVORAN_FIELD(moveThreshold);
        HALVORAN_FIELD(ballRollMult);
        HALVORAN_FIELD(minimumPowerFactor);
        HALVORAN_FIELD(maxPowerFactorVisual);
        HALVORAN_FIELD(ballLerpTimeXZ);
        HALVORAN_FIELD(ballLerpTimeY);
        HALVORAN_FIELD(ballHideToCatchTime);
        HALVORAN_FIELD(xMoveMinMax);
        HALVORAN_FIELD(zMoveMinMax);
        HALVORAN_FIELD(zMoveMaxVisual);
        HALVORAN_FIELD(yMoveMaxVisual);
        HALVORAN_FIELD(zMoveMaxVisualAccuracy);
        HALVORAN_FIELD(xMoveMinMaxAccuracy);
        HALVORAN_FIELD(zMoveMinMaxAccuracy);
        HALVORAN_FIELD(PerfectThrowPoint);
        HALVORAN_FIELD(GreatThrowThreshold);
        HALVORAN_FIELD(GoodThrowThreshold);
        HALVORAN_FIELD(BadThrowThreshold);
        HALVORAN_FIELD(overPowerMult);
        HALVORAN_FIELD(ChooseBallCallToActionTime);
        HALVORAN_FIELD(MoveBallCallToActionTime);
        HALVORAN_FIELD(BackendMaintenanceCheckIntervalMinutes);
    }

private:
    void CacheFields();
};

}  // namespace Game
