#pragma once

namespace Game {

// The scenes of the game's application states, as the "states" configuration names them.
struct FlowScenes {
    static constexpr const char* Init = "InitScene";
    static constexpr const char* Main = "MainScene";

    // Puts them into the engine's scene registry, after the scenes registered before; again
    // keeps their build indices.
    static void Register();
};

}  // namespace Game
