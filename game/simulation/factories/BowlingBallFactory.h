#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/LifetimeGuard.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/factories/BallToTypeData.h"
#include "game/simulation/factories/BaseFactory.h"
#include "game/simulation/factories/BowlingBallLoader.h"
#include "game/simulation/factories/BowlingBallSpawner.h"
#include "game/simulation/factories/FactoryBuild.h"
#include "platform/engine/Renderer.h"

namespace Game {

// Builds the match balls controller with its three ball bases, each dressed in the player's and
// the opponent's model of its type, and hands out single ball models for the ball stand.
class BowlingBallFactory : public BaseFactory<BowlingBallLoader, BowlingBallSpawner> {
public:
    // A ball model is a mesh with its renderer; the factory takes the renderer's template.
    using BallModel = ::Engine::Renderer;

    using BaseFactory::BaseFactory;

    std::string GetControllerPath() const override { return gameplayParameters->BallControllerTemplate; }
    std::string GetObjectPath() const override { return gameplayParameters->BallsPath; }
    std::string GetObjectTypeBasePath() const { return gameplayParameters->BallsTypeBasePath; }
    // Empties the model lists; the base list stays, and so does the loader's progress.
    void Clear() override;

    // The controller with the bases named in ballControllersNames, the base named
    // ballControllersNames[i] standing at chooseBallPositions[i] (its radius above the floor),
    // the HEAVY one first in the controller's list; each player and opponent model on the ball
    // of its record's type. Every ball is left inactive. The build fails when the controller or
    // a base has no template, or when the cancellation source is cancelled first. The factory
    // must outlive the build.
    std::shared_ptr<FactoryBuild<BowlingBallsController>> GetControllerWithObjects(
        std::vector<std::string> ballControllersNames, std::vector<BallToTypeData> ballNamesPlayer,
        std::vector<BallToTypeData> ballNamesOpponent, std::vector<glm::vec3> chooseBallPositions,
        std::shared_ptr<CancellationSource> cancellation = {});

    // The model template of a ball item (the caller makes the instances); none, with the
    // loader's error line, when there is none.
    LoadedTemplate<BallModel> SpawnBallSync(const std::string& ballName);
    std::shared_ptr<TemplateLoad<BallModel>> SpawnBallAsync(const std::string& ballName);

    // The on-load callbacks of the build: the lists fill in the order the loads complete. A load
    // that found nothing adds nothing.
    void AddToBaseList(const LoadedTemplate<BowlingBallBase>& loaded);
    void AddToPlayerList(const LoadedTemplate<BallModel>& loaded);
    void AddToListOpponent(const LoadedTemplate<BallModel>& loaded);

    std::vector<LoadedTemplate<BowlingBallBase>> loadedBallBaseTemplates;
    std::vector<LoadedTemplate<BallModel>> loadedPlayerBallTemplates;
    std::vector<LoadedTemplate<BallModel>> loadedOpponentBallTemplates;

private:
    struct Request;

    void LoadBallsOf(const std::shared_ptr<Request>& request);
    void Assemble(Request& request);
    BowlingBallsController::BallList SpawnBases(const Request& request, ::Engine::Transform* parent);
    void DressBalls(const std::vector<LoadedTemplate<BallModel>>& models, const std::vector<BallToTypeData>& records,
                    const BowlingBallsController::BallList& balls, ::Engine::Transform* parent, bool player);

    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
