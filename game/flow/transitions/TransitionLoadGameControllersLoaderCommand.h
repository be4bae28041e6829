#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/arenas/ArenasConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "game/simulation/effects/GameBallInfoController.h"
#include "game/simulation/effects/GameplayEffectsController.h"
#include "game/simulation/factories/BaseLoader.h"
#include "game/simulation/factories/BowlingBallFactory.h"
#include "game/simulation/factories/CancellationSource.h"
#include "game/simulation/factories/CharacterFactory.h"
#include "game/simulation/factories/ITemplateLoadSource.h"
#include "game/simulation/factories/PinsFactory.h"
#include "game/simulation/intro/GameIntroCameraController.h"
#include "game/simulation/pins/PinCollectorController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Game {

// The start recipe's step that builds the match: the two dressed bowlers, the three balls with
// both sides' models, the pin rack of a drawn layout and the six controllers of the match's
// templates, registered in the match's context all at once when the last of them is there, so
// that the match never sees a partial set. It also puts both sides' balls on the arena's stand.
//
// A template that is missing or carries the wrong controller is built content gone wrong, not
// a state the player can mend: the step logs its path (or the factory's reason) and holds the
// transition, as a step that never gets ready does.
class TransitionLoadGameControllersLoaderCommand final : public Dalvo::LoaderStep {
public:
    static constexpr const char* DescriptionKey = "loadingGameResources";
    // The ball bases in the order the balls controller lists them (under the type base folder).
    static const std::vector<std::string>& BallBaseNames();
    static constexpr const char* PinName = "DefaultPin";
    static constexpr const char* SpecialPinName = "DefaultSpecialPin";

    // Where the templates come from and the layout draw's value in [0, 1]; tests put in theirs.
    struct Options {
        // None: the engine's resources, for the factories and the six templates alike.
        std::shared_ptr<ITemplateLoadSource> templates;
        // None: the engine's random source.
        std::function<float()> random;
    };

    TransitionLoadGameControllersLoaderCommand(Dalvo::IDIContainer* container, Dalvo::IEventBus* bus,
                                               Options options = {});
    ~TransitionLoadGameControllersLoaderCommand() override;

    // Takes the match's records from the container and starts every load; the builds finish on
    // later frames, and each pass's IsReady collects what has come.
    void PerformStep() override;
    bool IsReady() override;
    // 1 when ready, else the progress the template loads reported last.
    float GetProgress() override { return isEverythingReady ? 1.0F : loadingProgress; }
    std::string GetDescription() override { return DescriptionKey; }
    // Cancels what is still loading: nothing of it is built or registered afterwards.
    void FinishStep() override;

    // The template loads' progress receiver.
    void Report(float value) { loadingProgress = value; }

private:
    void SpawnControllers();
    void SpawnCharacterController(CharacterFactory::EquipmentList player, CharacterFactory::EquipmentList opponent);
    void SpawnBallController(const CharacterFactory::EquipmentList& player,
                             const CharacterFactory::EquipmentList& opponent);
    void SpawnPinsController();
    template <typename T>
    void LoadAndSpawnAsset(const std::string& templatePath, ::Engine::Ref<T>& into);
    // Once every build is in: the controllers into the match's context, in their fixed order.
    void RegisterAll();
    void CheckForRelativeFollowers();
    // True once a build failed; said once in the log.
    bool Failed(const std::string& error);

    std::shared_ptr<LoadedArenaDataHolder> arenaDataHolder;
    std::shared_ptr<GameplayPlayersStartData> startData;
    std::shared_ptr<GameplayContextsHolder> contextsHolder;
    std::unique_ptr<CharacterFactory> characterFactory;
    std::unique_ptr<BowlingBallFactory> ballFactory;
    std::unique_ptr<PinsFactory> pinsFactory;
    std::shared_ptr<GameplayConfigsProviderService> configProviderService;
    std::shared_ptr<GameplayParametersConfig> gameplayParameters;
    std::shared_ptr<ComponentsService> componentsService;
    Dalvo::IDIContainer* diContainer;
    Dalvo::DIContext diContext;
    bool isEverythingReady = false;
    float loadingProgress = 0.0F;
    std::shared_ptr<CancellationSource> cts;

    Options options_;
    BaseLoader templateLoader_;
    std::shared_ptr<FactoryBuild<CharacterControllerBase>> bowlersBuild_;
    std::shared_ptr<FactoryBuild<BowlingBallsController>> ballsBuild_;
    std::shared_ptr<FactoryBuild<PinsController>> pinsBuild_;
    std::vector<std::string> playerBallIds_;
    std::vector<std::string> opponentBallIds_;
    bool ballsShownOnStand_ = false;
    int templatesPending_ = 0;
    bool failed_ = false;

    ::Engine::Ref<GameBallTrajectoryController> trajectory_;
    ::Engine::Ref<GameBallInfoController> ballInfo_;
    ::Engine::Ref<SplineFollowController> splineFollow_;
    ::Engine::Ref<GameIntroCameraController> introCamera_;
    ::Engine::Ref<PinCollectorController> pinCollector_;
    ::Engine::Ref<GameplayEffectsController> effects_;
};

}  // namespace Game
