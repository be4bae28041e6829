#pragma once

#include <memory>
#include <string>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Scene;
}  // namespace Engine

namespace Game {
class BowlingBallsController;
class GameMainCameraController;
class MatchContext;
class PinsController;
}  // namespace Game

namespace App {

// The ball type's name on the command line and in the report.
const char* BallTypeName(Game::BowlingBallType type);

// The set-up of the throw run's match in the first arena, as the loading into a match would do
// it: the arena's scene, the match objects from their templates (main camera, path follower,
// aiming path, ball labels, effects, the pin rack on the default layout and the three balls),
// the HUD, and the match records of a practice match the player throws first, all registered
// in the match's context. The scene is the run's: it unloads when the set-up goes, after the
// match has ended.
class ThrowMatchSetUp {
public:
    ThrowMatchSetUp() = default;
    ~ThrowMatchSetUp();
    ThrowMatchSetUp(const ThrowMatchSetUp&) = delete;
    ThrowMatchSetUp& operator=(const ThrowMatchSetUp&) = delete;

    // Builds the match into the context from the running game's services; the reason when
    // something it needs is missing, empty when all is built.
    std::string Build(Game::MatchContext& match);

    const std::string& ArenaScene() const { return arenaScene_; }
    const ::Engine::Ref<Game::GameMainCameraController>& Camera() const { return camera_; }
    const ::Engine::Ref<Game::BowlingBallsController>& Balls() const { return balls_; }
    const ::Engine::Ref<Game::PinsController>& Pins() const { return pins_; }

private:
    std::string BuildObjects(Game::MatchContext& match);
    void RegisterRecords(Game::MatchContext& match);

    ::Engine::Scene* scene_ = nullptr;
    std::string arenaScene_;
    ::Engine::Ref<Game::GameMainCameraController> camera_;
    ::Engine::Ref<Game::BowlingBallsController> balls_;
    ::Engine::Ref<Game::PinsController> pins_;
};

}  // namespace App
