#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "game/data/ai/AiForcedThrows.h"
#include "game/data/ai/AiGameplayConfig.h"
#include "game/match/ai/IAiDraws.h"

namespace Game {

// What the opponent's throw aims at.
enum class AiShot { Random, OnePin, Side, Miss };
// Where a forced miss goes.
enum class AiMiss { Split, Side, Channel };

// The shot of a throw of that kind with the player that many points ahead (negative: behind).
// An easy throw never scores while level or ahead; a middling one plays at random once the
// player is more than 20 ahead.
AiShot DecideAiShot(AiThrowType kind, int gap, const AiGameplayConfig& config, IAiDraws& draws);

// The miss after the rack's state: through the split on the second throw after one, beside the
// rack when one side stands empty, else into the channel.
AiMiss DecideAiMiss(bool secondThrowAfterSplit, bool pinsOnLeft, bool pinsOnRight, const AiGameplayConfig& config,
                    IAiDraws& draws);

// The ball a forced path starts from: its wanted position, its rigid body's x, and what its
// type can do. A ball that can focus gets the short two-point paths.
struct AiPathStart {
    glm::vec3 wanted{0.0F};
    float bodyX = 0.0F;
    bool canFocus = false;
    bool canRotate = false;
};

// The points of each forced path, the start first. The aiming path keeps x and z of each and
// sets the height itself.
std::vector<glm::vec3> AiOnePinPath(const AiPathStart& start, const glm::vec3& pin, const AiGameplayConfig& config,
                                    IAiDraws& draws);
// side: -1 or +1.
std::vector<glm::vec3> AiSidePath(const AiPathStart& start, float side, const AiGameplayConfig& config,
                                  IAiDraws& draws);
std::vector<glm::vec3> AiSplitMissPath(const AiPathStart& start, float splitX, const AiGameplayConfig& config,
                                       IAiDraws& draws);
std::vector<glm::vec3> AiChannelMissPath(const AiPathStart& start, const AiGameplayConfig& config, IAiDraws& draws);

}  // namespace Game
