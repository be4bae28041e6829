#pragma once

#include <memory>
#include <string>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Scene;
}  // namespace Engine

namespace Game {
class BowlingBallFactory;
class BowlingBallsController;
class CharacterControllerBase;
class CharacterFactory;
class GameIntroCameraController;
class GameMainCameraController;
class MatchContext;
class PinsController;
class PinsFactory;
class UfoCollectorController;
template <typename T>
class FactoryBuild;
}  // namespace Game

namespace App {

// The ball type's name on the command line and in the report.
const char* BallTypeName(Game::BowlingBallType type);

// The set-up of the throw run's match in the first arena, as the loading into a match would do
// it: the arena's scene; the match objects, the bowler, the three balls in the player's starter
// equipment and the pin rack on the default layout through their factories, and the others from
// their templates (main camera, intro camera, pin collector, path follower, aiming path, ball
// labels, effects); the HUD; and the match records of a solo practice match, all registered in
// the match's context. The factories finish their loads on later frames, so the set-up starts,
// then is polled once a frame until it is built. The scene is the run's: it unloads when the
// set-up goes, after the match has ended.
class ThrowMatchSetUp {
public:
    enum class Progress { Building, Built, Failed };

    ThrowMatchSetUp();
    ~ThrowMatchSetUp();
    ThrowMatchSetUp(const ThrowMatchSetUp&) = delete;
    ThrowMatchSetUp& operator=(const ThrowMatchSetUp&) = delete;

    // Starts building the match into the context from the running game's services; the reason
    // when something it needs is missing, empty when the build is under way.
    std::string Start(Game::MatchContext& match);
    // Once a frame after a start: Built when every object is registered, Failed with the reason
    // in Error().
    Progress Poll(Game::MatchContext& match);
    const std::string& Error() const { return error_; }

    const std::string& ArenaScene() const { return arenaScene_; }
    const ::Engine::Ref<Game::GameMainCameraController>& Camera() const { return camera_; }
    const ::Engine::Ref<Game::BowlingBallsController>& Balls() const { return balls_; }
    const ::Engine::Ref<Game::PinsController>& Pins() const { return pins_; }
    const ::Engine::Ref<Game::CharacterControllerBase>& Bowlers() const { return bowlers_; }
    const ::Engine::Ref<Game::GameIntroCameraController>& Intro() const { return intro_; }
    const ::Engine::Ref<Game::UfoCollectorController>& Collector() const { return collector_; }

private:
    std::string StartObjects(Game::MatchContext& match);
    std::string FinishObjects(Game::MatchContext& match);
    void RegisterRecords(Game::MatchContext& match);
    Progress Fail(std::string why);

    ::Engine::Scene* scene_ = nullptr;
    // The scene that was active before the arena's; the arena's stays active until the
    // factories have made their instances in it.
    ::Engine::Scene* previousScene_ = nullptr;
    std::string arenaScene_;
    std::string error_;
    bool built_ = false;
    ::Engine::Ref<Game::GameMainCameraController> camera_;
    ::Engine::Ref<Game::BowlingBallsController> balls_;
    ::Engine::Ref<Game::PinsController> pins_;
    ::Engine::Ref<Game::CharacterControllerBase> bowlers_;
    ::Engine::Ref<Game::GameIntroCameraController> intro_;
    ::Engine::Ref<Game::UfoCollectorController> collector_;

    std::unique_ptr<Game::BowlingBallFactory> ballFactory_;
    std::unique_ptr<Game::PinsFactory> pinsFactory_;
    std::unique_ptr<Game::CharacterFactory> characterFactory_;
    std::shared_ptr<Game::FactoryBuild<Game::BowlingBallsController>> ballsBuild_;
    std::shared_ptr<Game::FactoryBuild<Game::PinsController>> pinsBuild_;
    std::shared_ptr<Game::FactoryBuild<Game::CharacterControllerBase>> bowlersBuild_;
};

}  // namespace App
