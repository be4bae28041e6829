#pragma once

#include <utility>

#include <glm/vec3.hpp>

#include "game/framework/bus/EventData.h"
#include "platform/engine/Ref.h"

namespace Game {

// The match records and events that carry the simulation's own objects: they cannot live with
// the match data below, which knows no ball and no pin.

class BowlingBallBase;
class PinBase;

// The thrown ball's first contact with a pin in this throw.
class GameBallHitPinEvent : public Dalvo::EventData {
public:
    GameBallHitPinEvent() = default;
    GameBallHitPinEvent(::Engine::Ref<BowlingBallBase> hitter, const glm::vec3& bodyVelocity,
                        const glm::vec3& position, ::Engine::Ref<PinBase> pin)
        : ball(std::move(hitter)), velocity(bodyVelocity), hitPos(position), hitPin(std::move(pin)) {}
    ::Engine::Ref<BowlingBallBase> ball;
    glm::vec3 velocity{0.0F};
    glm::vec3 hitPos{0.0F};
    ::Engine::Ref<PinBase> hitPin;
};

// The match's chosen ball, written by the balls controller on each choice; none before the
// first choice.
class GameplayBallData {
public:
    ::Engine::Ref<BowlingBallBase> chosenBall;
};

}  // namespace Game
