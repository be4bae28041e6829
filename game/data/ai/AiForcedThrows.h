#pragma once

#include <cstdint>
#include <vector>

#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"

namespace Game {

// How the computer opponent throws: as it likes, or a prescribed easy, hard or middling throw.
enum class AiThrowType : std::int32_t { RANDOM = 0, FORCED_EASY = 1, FORCED_HARD = 2, FORCED_MID = 3 };
HALVORAN_ENUM(AiThrowType, RANDOM, FORCED_EASY, FORCED_HARD, FORCED_MID)

// The throw types of one round, one per turn.
struct ThrowTypesPerRound {
    std::vector<AiThrowType> throwTypesPerTurn;

    HALVORAN_FIELDS(ThrowTypesPerRound) { HALVORAN_FIELD(throwTypesPerTurn); }
};

// The computer opponent's forced throw plan of one match; the match data carries it unchanged.
struct AiForcedThrows {
    int matchNo = 0;
    std::vector<ThrowTypesPerRound> throwTypesPerRound;

    HALVORAN_FIELDS(AiForcedThrows) {
        HALVORAN_FIELD(matchNo);
        HALVORAN_FIELD(throwTypesPerRound);
    }
};

}  // namespace Game
