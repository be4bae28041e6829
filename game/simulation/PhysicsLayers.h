#pragma once

namespace Game {

// The project's physics layers and which of them meet. Like the engine's project settings they
// hold for the whole process: Apply sets them now and again after every engine reset, which
// otherwise starts from a world whose layers are unnamed and all meet.
class PhysicsLayers {
public:
    static constexpr int Ball = 8;
    static constexpr int Pin = 9;
    // The invisible plane the finger drags the ball over; nothing may bump into it.
    static constexpr int BallDrag = 10;
    // The trigger behind the deck that ends a roll; only balls and pins reach it.
    static constexpr int SlideFinish = 11;
    // The chest scene, which the chest view of the main camera draws alone.
    static constexpr int Chest = 12;

    static constexpr const char* BallName = "Ball";
    static constexpr const char* PinName = "Pin";
    static constexpr const char* BallDragName = "BallDrag";
    static constexpr const char* SlideFinishName = "SlideFinish";
    static constexpr const char* ChestName = "Chest";

    static void Apply();
};

}  // namespace Game
