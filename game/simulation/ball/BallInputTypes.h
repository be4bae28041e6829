#pragma once

namespace Halvoran::Reflection {
class TypeRegistry;
}

namespace Game {

// The drag input and aim control components by their template names ("Game.BowlingBallEngine",
// "Game.BowlingBallInputController", "Game.BallRotator", "Game.BallRotatorArrow",
// "Game.BallRotateMode").
void RegisterBallInputTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
