#pragma once

namespace Game {

// The assembly the game's own types are registered under, whichever area holds them: the
// services beside the backend, the game's data, its flow and the areas above.
inline constexpr const char* GameAssemblyName = "Assembly-CSharp";

}  // namespace Game
