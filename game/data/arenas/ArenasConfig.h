#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Random.h"

namespace Game {

// The fixed pin layouts (and the skill-shot racks) a match can stand.
enum class LayoutType : std::int32_t {
    Default = 0,
    Side = 1,
    SideFlipped = 2,
    BackSide = 3,
    BackSideFlipped = 4,
    Centred = 5,
    Heart = 6,
    SymbolV = 7,
    House = 8,
    Eight = 9,
    SKILLSHOT_HEAVY_1 = 100,
    SKILLSHOT_HEAVY_2 = 101,
    SKILLSHOT_HEAVY_3 = 102,
    SKILLSHOT_HEAVY_4 = 103,
    SKILLSHOT_HEAVY_5 = 104,
    SKILLSHOT_HEAVY_6 = 105,
    SKILLSHOT_HEAVY_7 = 106,
    SKILLSHOT_HEAVY_8 = 107,
};
HALVORAN_ENUM(LayoutType, Default, Side, SideFlipped, BackSide, BackSideFlipped, Centred, Heart, SymbolV, House, Eight,
              SKILLSHOT_HEAVY_1, SKILLSHOT_HEAVY_2, SKILLSHOT_HEAVY_3, SKILLSHOT_HEAVY_4, SKILLSHOT_HEAVY_5,
              SKILLSHOT_HEAVY_6, SKILLSHOT_HEAVY_7, SKILLSHOT_HEAVY_8)

// The member name of the layout type, or its number when it is not one of the known ones.
std::string LayoutTypeName(LayoutType type);

// One weighted fixed layout of an arena.
struct PinsLayoutData {
    LayoutType type = LayoutType::Default;
    std::int32_t chance = 0;
    // The trophy road marks the layout as new.
    bool isNew = false;

    HALVORAN_FIELDS(PinsLayoutData) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(chance);
        HALVORAN_FIELD(isNew);
    }
};

// One arena: its scene, where bowler, balls and camera stand at each moment of a turn, the
// lane's edges and its weighted pin layouts. World units, Euler degrees, seconds.
struct ArenaData {
    // Its place in the arena order, and the index of the per-arena pin physics and music.
    std::int32_t ArenaNo = 0;
    // Stakes and matchmaking name the arena by it.
    std::string ArenaId;
    std::string SceneName;
    // The scene comes from a downloadable bundle rather than the built-in scenes.
    bool IsArenaFromBundle = false;
    glm::vec3 MenuCharacterPosition{0.0F};
    glm::vec3 MenuCharacterRotation{0.0F};
    glm::vec3 CharacterPosition{0.0F};
    glm::vec3 CharacterRotation{0.0F};
    std::vector<glm::vec3> ChooseBallPositions;
    glm::vec3 SelectedBallPosition{0.0F};
    float NotSelectedBallZOffset = 0.0F;
    // Sideways limits of the held ball.
    glm::vec2 BallPositionMinMaxX{0.0F, 0.0F};
    // Beyond this x on either side, a ball that has touched the ground is in the gutter.
    float BorderDistance = 0.5F;
    // Limit of the rolling ball's sideways position.
    float BorderDistanceClamp = 0.6F;
    // Its y is also the held height while the ball is pulled back.
    glm::vec3 SelectedBallPositionAccuracy{0.0F};
    std::string GameplayCamConfigKey = "default";
    bool LongIntro = false;
    glm::vec3 CamPosition{0.0F};
    glm::vec3 CamRotation{0.0F};
    float CamChosenBallFoV = 48.0F;
    glm::vec3 CamPositionOpponent{0.0F};
    glm::vec3 CamRotationOpponent{0.0F};
    float CamChosenBallFoVOpponent = 60.0F;
    float CamChosenBallTransitionTime = 0.3F;
    glm::vec3 CamChooseBallPosition{0.0F};
    glm::vec3 CamChooseBallRotation{0.0F};
    float CamChooseBallFoV = 54.0F;
    float CamStartChoosingBallTransitionTime = 0.3F;
    glm::vec3 CamPositionAccuracy{0.0F};
    glm::vec3 CamRotationAccuracy{0.0F};
    float CamChosenBallFoVAccuracy = 48.0F;
    float CamChosenBallTransitionTimeAccuracy = 0.3F;
    glm::vec3 CamThrowPosition{0.0F};
    glm::vec3 CamThrowRotation{0.0F};
    float CamThrowBallFoV = 48.0F;
    float CamThrowBallTransitionTime = 0.3F;
    float CamThrowBallTransitionInterval = 0.15F;
    // The z range over which the rolling ball's self-rotation grows.
    glm::vec2 rotDistMinMax{3.0F, 15.0F};
    float farClipPlane = 750.0F;
    std::vector<PinsLayoutData> pinsLayouts;
    // Half-width of the lane for the aiming line.
    float trajectoryHideThreshold = 0.5F;

    HALVORAN_FIELDS(ArenaData) {
        HALVORAN_FIELD(ArenaNo);
        HALVORAN_FIELD(ArenaId);
        HALVORAN_FIELD(SceneName);
        HALVORAN_FIELD(IsArenaFromBundle);
        HALVORAN_FIELD(MenuCharacterPosition);
        HALVORAN_FIELD(MenuCharacterRotation);
        HALVORAN_FIELD(CharacterPosition);
        HALVORAN_FIELD(CharacterRotation);
        HALVORAN_FIELD(ChooseBallPositions);
        HALVORAN_FIELD(SelectedBallPosition);
        HALVORAN_FIELD(NotSelectedBallZOffset);
        HALVORAN_FIELD(BallPositionMinMaxX);
        HALVORAN_FIELD(BorderDistance);
        HALVORAN_FIELD(BorderDistanceClamp);
        HALVORAN_FIELD(SelectedBallPositionAccuracy);
        HALVORAN_FIELD(GameplayCamConfigKey);
        HALVORAN_FIELD(LongIntro);
        HALVORAN_FIELD(CamPosition);
        HALVORAN_FIELD(CamRotation);
        HALVORAN_FIELD(CamChosenBallFoV);
        HALVORAN_FIELD(CamPositionOpponent);
        HALVORAN_FIELD(CamRotationOpponent);
        HALVORAN_FIELD(CamChosenBallFoVOpponent);
        HALVORAN_FIELD(CamChosenBallTransitionTime);
        HALVORAN_FIELD(CamChooseBallPosition);
        HALVORAN_FIELD(CamChooseBallRotation);
        HALVORAN_FIELD(CamChooseBallFoV);
        HALVORAN_FIELD(CamStartChoosingBallTransitionTime);
        HALVORAN_FIELD(CamPositionAccuracy);
        HALVORAN_FIELD(CamRotationAccuracy);
        HALVORAN_FIELD(CamChosenBallFoVAccuracy);
        HALVORAN_FIELD(CamChosenBallTransitionTimeAccuracy);
        HALVORAN_FIELD(CamThrowPosition);
        HALVORAN_FIELD(CamThrowRotation);
        HALVORAN_FIELD(CamThrowBallFoV);
        HALVORAN_FIELD(CamThrowBallTransitionTime);
        HALVORAN_FIELD(CamThrowBallTransitionInterval);
        HALVORAN_FIELD(rotDistMinMax);
        HALVORAN_FIELD(farClipPlane);
        HALVORAN_FIELD(pinsLayouts);
        HALVORAN_FIELD(trajectoryHideThreshold);
    }
};

// Node "ArenasConfig": the arenas in arena order.
class ArenasConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "ArenasConfig";

    ArenasConfig() : ConfigNode("Arenas Config") {}
    std::string Key() const override { return ConfigKey; }
    // Layout weights are never negative: the draw walks through them.
    void CollectProblems(std::vector<std::string>& problems) const override;

    std::vector<ArenaData> Arenas;

    HALVORAN_FIELDS(ArenasConfig) { HALVORAN_FIELD(Arenas); }
};

// The fixed layout a match stands on the arena, drawn by the entries' weights with value01 (in
// [0, 1], the engine's random source unless a caller decides the draw); Default when the weights
// sum to nothing.
LayoutType ChooseWeightedPinsLayout(const std::vector<PinsLayoutData>& pinsLayouts,
                                    float value01 = ::Engine::Random::Value());

}  // namespace Game
