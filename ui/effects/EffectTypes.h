#pragma once

#include <cstdint>

namespace Halvoran::Effects {

// Stored as 32-bit integers in definitions: the values are part of the format.
enum class BehaviourType : std::int32_t { Play = 0, PlayReverse = 1, Wait = 2, Loop = 3 };
enum class ControlMode : std::int32_t { Independent = 0, Transition = 1, TransitionShow = 2, TransitionHide = 3 };
enum class EffectState : std::int32_t { Idle = 0, Forward = 1, Reverse = 2 };

}  // namespace Halvoran::Effects
