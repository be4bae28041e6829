/*
 * Works out a forced throw of the opponent in stages: DecideAiShot turns the score gap into a
 * shot, DecideAiMiss picks the kind of miss, and the path functions turn a target into points for
 * the ball to follow. The functions keep no state; chance comes in through the draws object. How
 * many values are drawn, and in which order, depends on the branch taken, so moving or adding a
 * draw changes what later calls receive from the same sequence.
 */
#include "game/match/ai/AiForcedThrow.h"

#include <cmath>

namespace Game {

namespace {

// A scoring shot for a player well ahead: the side of the rack or one pin, or a miss.
AiShot ManyOrOne(const AiGameplayConfig& config, IAiDraws& draws) {
    // The second value is drawn only when the first is not a miss. With notMissChance 0.8 and
    // manyPinsChance 0.3, draws of 0.5 and 0.4 give OnePin, while a first draw of 0.8 already
    // misses.
    if (draws.Value() >= config.notMissChance) return AiShot::Miss;
    return draws.Value() < config.manyPinsChance ? AiShot::Side : AiShot::OnePin;
}

AiShot OneOrMiss(float chance, IAiDraws& draws) { return draws.Value() < chance ? AiShot::OnePin : AiShot::Miss; }

// The point a share of the way from the start toward (x, z), at the start's height.
glm::vec3 Toward(const glm::vec3& from, float x, float z, float rx, float rz) {
    return {from.x + (x - from.x) * rx, from.y, from.z + (z - from.z) * rz};
}

}  // namespace

AiShot DecideAiShot(AiThrowType kind, int gap, const AiGameplayConfig& config, IAiDraws& draws) {
    switch (kind) {
        case AiThrowType::FORCED_EASY:
            if (gap <= 0) return AiShot::Miss;
            if (gap <= 4) return OneOrMiss(config.notMissChance, draws);
            return ManyOrOne(config, draws);
        // A gap of 0 or less, or of 1 to 3, takes one draw; 4 to 20 takes one or two; 21 takes
        // none and plays at random.
        case AiThrowType::FORCED_MID:
            if (gap <= 0) return OneOrMiss(config.missButOneChance, draws);
            if (gap <= 3) return OneOrMiss(config.notMissChance, draws);
            if (gap <= 20) return ManyOrOne(config, draws);
            return AiShot::Random;
        case AiThrowType::RANDOM:
        case AiThrowType::FORCED_HARD:
            break;
    }
    return AiShot::Random;
}

AiMiss DecideAiMiss(bool secondThrowAfterSplit, bool pinsOnLeft, bool pinsOnRight, const AiGameplayConfig& config,
                    IAiDraws& draws) {
    if (secondThrowAfterSplit) return draws.Value() < config.splitMissChance ? AiMiss::Split : AiMiss::Channel;
    // Also true when neither side has pins left; with pins on both sides nothing is drawn.
    if (!(pinsOnLeft && pinsOnRight)) return draws.Value() < config.sideMissChance ? AiMiss::Side : AiMiss::Channel;
    return AiMiss::Channel;
}

std::vector<glm::vec3> AiOnePinPath(const AiPathStart& start, const glm::vec3& pin, const AiGameplayConfig& config,
                                    IAiDraws& draws) {
    float off = draws.Range(config.singleOffsetXMinMax);
    // The offset's size is drawn, but its sign follows the pin, so the aim moves away from the
    // middle: a pin at x 0.4 with a draw of -0.1 gives an end at 0.5. A pin at exactly 0 counts as
    // left.
    off = pin.x > 0.0F ? std::abs(off) : -std::abs(off);
    const glm::vec3& p0 = start.wanted;
    if (start.canFocus) return {p0, {pin.x + 0.3F * off, pin.y, pin.z - 1.0F}};
    const float endX = pin.x + off;
    if (start.canRotate) {
        // Drawn in separate statements because C++ leaves the evaluation order of function
        // arguments open.
        const float rx = draws.Range(config.singleMidPointXRatioMinMax);
        const float rz = draws.Range(config.singleMidPointZRatioMinMax);
        return {p0, Toward(p0, endX, pin.z - 6.0F, rx, rz), {endX, pin.y, pin.z - 3.0F}, {endX, pin.y, pin.z - 0.4F}};
    }
    const glm::vec3 p1 = Toward(p0, endX, pin.z - 6.0F, 0.5F, 0.5F);
    const glm::vec3 p3{endX, pin.y, pin.z - 1.5F};
    // The third point covers 70% of the remaining sideways way: from x 0 to an end at 0.5, the
    // points lie at 0, 0.25, 0.425 and 0.5.
    return {p0, p1, {p1.x + (p3.x - p1.x) * 0.7F, pin.y, pin.z - 6.0F}, p3};
}

std::vector<glm::vec3> AiSidePath(const AiPathStart& start, float side, const AiGameplayConfig& config,
                                  IAiDraws& draws) {
    // With side -1 and sideXPos 0.5 the path ends at x -0.5.
    const float c = side * config.sideXPos;
    const glm::vec3& p0 = start.wanted;
    const glm::vec3 end{c, 0.0F, 15.0F};
    if (start.canFocus) return {p0, end};
    float rx = 0.5F;
    float rz = 0.5F;
    if (start.canRotate) {
        rx = draws.Range(config.sideMidPointXRatioMinMax);
        rz = draws.Range(config.sideMidPointZRatioMinMax);
    }
    return {p0, Toward(p0, c, 15.0F, rx, rz), end};
}

std::vector<glm::vec3> AiSplitMissPath(const AiPathStart& start, float splitX, const AiGameplayConfig& config,
                                       IAiDraws& draws) {
    const glm::vec3& p0 = start.wanted;
    if (start.canFocus) return {p0, {splitX, p0.y, 15.5F}};
    const float rx = draws.Range(config.splitMidPointXRatioMinMax);
    const float rz = draws.Range(config.splitMidPointZRatioMinMax);
    // The last two points share splitX, so the ball runs straight on through the gap instead of
    // still crossing it.
    return {p0, Toward(p0, splitX, 15.5F, rx, rz), {splitX, p0.y, 15.5F}, {splitX, p0.y, 17.0F}};
}

std::vector<glm::vec3> AiChannelMissPath(const AiPathStart& start, const AiGameplayConfig& config, IAiDraws& draws) {
    const glm::vec3& p0 = start.wanted;
    float x = draws.Range(config.channelXMinMax);
    const float z = draws.Range(config.channelZMinMax);
    const float rx = draws.Range(config.channelMidPointXRatioMinMax);
    const float rz = draws.Range(config.channelMidPointZRatioMinMax);
    float a = p0.x + (x - p0.x) * rx;
    const float r = draws.Value();
    // The configured end lies on the right; the draw sends it to the ball's own side or across.
    if ((start.bodyX > 0.0F && r >= config.channelSameSideChance) ||
        (start.bodyX <= 0.0F && r < config.channelSameSideChance)) {
        x = -x;
        a = -a;
    }
    if (start.canFocus) return {p0, {x, p0.y, z}};
    return {p0, {a, p0.y, p0.z + (z - p0.z) * rz}, {x, p0.y, z}};
}

}  // namespace Game
