/*
 * Loads and spawns the match's bowlers, balls, pins and six template controllers, then registers
 * them in the match's context. PerformStep collects the inputs and starts every load under one
 * shared cancellation source. IsReady watches the three factory builds and the count of pending
 * templates, and registers everything the first time all are done. A failure is final: the step
 * then never becomes ready. The match's context, players, arena and configuration must be
 * registered beforehand.
 */
#include "game/flow/transitions/TransitionLoadGameControllersLoaderCommand.h"

#include <utility>

#include "framework/logging/Log.h"
#include "game/data/events/ProjectEvents.h"
#include "game/flow/background/ArenaBackground.h"
#include "game/match/systems/InitializeGameplayStatsSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "ui/utils/RelativeFollower2D.h"

namespace Game {

namespace {

constexpr const char* LogTag = "[TransitionLoadGameControllersLoaderCommand] ";

// The container holds a component the way the engine does, so it never outlives its memory.
template <typename T>
std::shared_ptr<T> Shared(const ::Engine::Ref<T>& component) {
    return std::static_pointer_cast<T>(component->shared_from_this());
}

// A side's current set, after the side has been given a starter set when it had none to play.
CharacterFactory::EquipmentList EquipmentOf(std::shared_ptr<GameplayPlayerData>& side,
                                            const ComponentsService& components) {
    // Comes before the lookup, because the next line reads the inventory that this call makes sure
    // is equipped. A set without a component list gives an empty list.
    InitializeGameplayStatsSystem::EquipIfMissing(side, components);
    return components.GetComponents(InitializeGameplayStatsSystem::EquippedSet(*side->inventoryData))
        .value_or(CharacterFactory::EquipmentList{});
}

}  // namespace

// The order is a contract: SpawnBallController pairs these bases by position with the ball types,
// the ball ids and the positions on the stand.
const std::vector<std::string>& TransitionLoadGameControllersLoaderCommand::BallBaseNames() {
    static const std::vector<std::string> names = {"DefaultHeavy_Ball_Controller", "DefaultFast_Ball_Controller",
                                                   "DefaultAccurate_Ball_Controller"};
    return names;
}

TransitionLoadGameControllersLoaderCommand::TransitionLoadGameControllersLoaderCommand(
    Dalvo::IDIContainer* container, Dalvo::IEventBus* bus, Options options)
    : LoaderStep(bus), diContainer(container), options_(std::move(options)) {
    // The same source, when given, also replaces the one in each factory's loader, so all loads of
    // the step go through it.
    if (options_.templates) templateLoader_.SetSource(options_.templates);
}

TransitionLoadGameControllersLoaderCommand::~TransitionLoadGameControllersLoaderCommand() {
    // The loads still out answer into a step that is gone: cancelled, they answer nobody.
    if (cts) cts->Cancel();
}

void TransitionLoadGameControllersLoaderCommand::PerformStep() {
    if (!diContainer) {
        Failed("no injection container to find the match in");
        return;
    }
    arenaDataHolder = diContainer->GetReference<LoadedArenaDataHolder>();
    startData = diContainer->GetReference<GameplayPlayersStartData>();
    contextsHolder = diContainer->GetReference<GameplayContextsHolder>();
    configProviderService = diContainer->GetReference<GameplayConfigsProviderService>();
    componentsService = diContainer->GetReference<ComponentsService>();
    if (configProviderService) gameplayParameters = configProviderService->GameplayParameters();
    // Everything used later without a check is tested here. On failure no cancellation source is
    // made, and IsReady stays false.
    if (!arenaDataHolder || !startData || !contextsHolder || !configProviderService || !gameplayParameters ||
        !componentsService) {
        Failed("the match's arena, players, context, gameplay configuration or equipment catalogue is not registered");
        return;
    }
    diContext = contextsHolder->GameContext;
    SpawnControllers();
}

void TransitionLoadGameControllersLoaderCommand::SpawnControllers() {
    // Made before any load starts, because each one takes it. IsReady also treats its presence as
    // the sign that the three builds exist.
    cts = std::make_shared<CancellationSource>();
    const auto player = EquipmentOf(startData->playerData, *componentsService);
    // A solo match leaves the opponent's data untouched and passes an empty list, which later
    // means no opponent balls.
    const auto opponent =
        startData->IsSolo ? CharacterFactory::EquipmentList{} : EquipmentOf(startData->opponentData, *componentsService);

    // Both lists are copied into this call, which moves its own copies on to the factory, so the
    // ball call below can still read them.
    SpawnCharacterController(player, opponent);
    SpawnBallController(player, opponent);
    SpawnPinsController();
    LoadAndSpawnAsset(gameplayParameters->BallTrajectoryTemplate, trajectory_);
    LoadAndSpawnAsset(gameplayParameters->BallInfoTemplate, ballInfo_);
    LoadAndSpawnAsset(gameplayParameters->SplineFollowTemplate, splineFollow_);
    LoadAndSpawnAsset(gameplayParameters->IntroCameraTemplate, introCamera_);
    LoadAndSpawnAsset(gameplayParameters->UfoPath, pinCollector_);
    LoadAndSpawnAsset(gameplayParameters->EffectsController, effects_);
}

void TransitionLoadGameControllersLoaderCommand::SpawnCharacterController(CharacterFactory::EquipmentList player,
                                                                          CharacterFactory::EquipmentList opponent) {
    characterFactory = std::make_unique<CharacterFactory>(*configProviderService);
    if (options_.templates) characterFactory->loader.SetSource(options_.templates);
    bowlersBuild_ = characterFactory->GetCharacterController(std::move(player), std::move(opponent), cts);
}

void TransitionLoadGameControllersLoaderCommand::SpawnBallController(const CharacterFactory::EquipmentList& player,
                                                                     const CharacterFactory::EquipmentList& opponent) {
    ballFactory = std::make_unique<BowlingBallFactory>(*configProviderService);
    if (options_.templates) ballFactory->loader.SetSource(options_.templates);
    // Kept as members because IsReady sends the same ids in the event that fills the stand.
    playerBallIds_ = ArenaBackground::BallIdsOf(player);
    opponentBallIds_ = opponent.empty() ? std::vector<std::string>{} : ArenaBackground::BallIdsOf(opponent);

    // In the bases' order: heavy, fast, accurate.
    constexpr BowlingBallType types[] = {BowlingBallType::HEAVY, BowlingBallType::FAST, BowlingBallType::ACCURACY};
    // Pairs ids with types by position: ids[0] becomes HEAVY, ids[1] FAST and ids[2] ACCURACY,
    // each with its rarity level from the catalogue. An empty id list gives no records.
    auto records = [this, &types](const std::vector<std::string>& ids) {
        std::vector<BallToTypeData> balls;
        for (std::size_t i = 0; i < ids.size(); ++i)
            balls.push_back({ids[i], types[i], componentsService->GetComponentRarityLevel(ids[i])});
        return balls;
    };
    const ArenaData& arena = arenaDataHolder->Data;
    // With automatic pickup all three balls share the selected-ball position, one copy for each
    // base; otherwise the arena's own list of positions is used.
    std::vector<glm::vec3> positions = gameplayParameters->AutoPickup
                                           ? std::vector<glm::vec3>(BallBaseNames().size(), arena.SelectedBallPosition)
                                           : arena.ChooseBallPositions;
    ballsBuild_ = ballFactory->GetControllerWithObjects(BallBaseNames(), records(playerBallIds_),
                                                        records(opponentBallIds_), std::move(positions), cts);
}

void TransitionLoadGameControllersLoaderCommand::SpawnPinsController() {
    pinsFactory = std::make_unique<PinsFactory>(*configProviderService);
    if (options_.templates) pinsFactory->loader.SetSource(options_.templates);
    const auto& layouts = arenaDataHolder->Data.pinsLayouts;
    // A random source in the options makes the choice repeatable from outside; without one the
    // function draws for itself.
    LayoutType type = options_.random ? ChooseWeightedPinsLayout(layouts, options_.random())
                                      : ChooseWeightedPinsLayout(layouts);
    // The forced layout replaces the drawn one, and the draw still takes place. The result is
    // stored in the configuration service, so readers there see the layout that is really built.
    if (configProviderService->forcePinLayout) type = configProviderService->forcedPinLayout;
    configProviderService->currentPinLayout = type;
    pinsBuild_ = pinsFactory->GetControllerWithObjects(PinName, SpecialPinName,
                                                       configProviderService->GetPinLayoutData(type), cts);
}

template <typename T>
void TransitionLoadGameControllersLoaderCommand::LoadAndSpawnAsset(const std::string& templatePath,
                                                                   ::Engine::Ref<T>& into) {
    // Counted before the load is requested, so even a load that answers at once finds its own
    // entry to take off.
    ++templatesPending_;
    auto load = templateLoader_.LoadResourcesAsync<T>(templatePath, {}, cts);
    // A cancelled load answers after the step may have gone, and touches nothing of it.
    load->Then([this, load = load.get(), &into] {
        // Tested before any member is touched, because the destructor cancels the loads and this
        // step may be gone by now.
        if (load->IsCancelled()) return;
        // Reported before the result is looked at, so a failed load counts towards progress as
        // well.
        Report(1.0F);
        // The loader has said which path holds nothing fitting; the step waits.
        if (!load->Result()) {
            // Set directly and not through Failed, which would log a second message for the same
            // template.
            failed_ = true;
            return;
        }
        auto instance = ::Engine::Templates::Instantiate(*load->Result().source);
        into = instance ? instance->template GetComponent<T>() : ::Engine::Ref<T>{};
        if (!into) {
            Failed("the instance of \"" + load->Result().ObjectName() + "\" carries no controller of its kind");
            return;
        }
        // Reached only with a controller in place, so a count of zero means that all six
        // references are filled. A failed template keeps its count.
        --templatesPending_;
    });
}

// Logs only the first error and makes the failure permanent. The result is always true, so IsReady
// can log and return false in one statement.
bool TransitionLoadGameControllersLoaderCommand::Failed(const std::string& error) {
    if (!failed_) Halvoran::Log::Error(LogTag + error + "; the match can't load.");
    failed_ = true;
    return true;
}

bool TransitionLoadGameControllersLoaderCommand::IsReady() {
    if (isEverythingReady) return true;
    // False before PerformStep has started the loads, which keeps the build pointers below from
    // being read while they are null. A failed or cancelled step stops here too.
    if (failed_ || !cts || cts->IsCancellationRequested()) return false;
    // Checked in the order bowlers, balls, pins; the first error found is the one logged, and
    // later calls stop at the failure test above.
    for (const std::string* error : {&bowlersBuild_->Error(), &ballsBuild_->Error(), &pinsBuild_->Error()})
        if (!error->empty()) return !Failed(*error);

    // The stand shows both sides' balls as soon as they are built, as the bowlers pick them up.
    if (ballsBuild_->Succeeded() && !ballsShownOnStand_) {
        // IsReady can be asked many times while the other loads run, so the flag keeps the event
        // to a single firing.
        ballsShownOnStand_ = true;
        auto spawn = std::make_shared<PropsBallsSpawnEvent>();
        spawn->onlyPlayerBallsNames = playerBallIds_;
        spawn->onlyOpponentBallsNames = opponentBallIds_;
        if (eventBus) eventBus->Fire(spawn);
        // The ball factory is cleared here, once its build has succeeded; the other two factories
        // wait for RegisterAll.
        ballFactory->Clear();
    }
    if (!bowlersBuild_->Succeeded() || !ballsBuild_->Succeeded() || !pinsBuild_->Succeeded() || templatesPending_ > 0)
        return false;
    // Runs once, since the flag set after it makes later calls return at the top.
    RegisterAll();
    isEverythingReady = true;
    return true;
}

// Needs all three builds to have succeeded and all six templates to be in place, as it uses their
// results directly. IsReady makes sure of both before calling.
void TransitionLoadGameControllersLoaderCommand::RegisterAll() {
    const auto& bowlers = bowlersBuild_->Result();
    const ArenaData& arena = arenaDataHolder->Data;
    // The bowlers' parent is moved to the arena's place before they are registered, so whoever
    // looks them up finds them already positioned.
    if (bowlers->charactersParent) {
        bowlers->charactersParent->SetPosition(arena.CharacterPosition);
        bowlers->charactersParent->SetRotation(::Engine::EulerRotation(arena.CharacterRotation));
    }
    characterFactory->Clear();
    pinsFactory->Clear();

    diContainer->Register(Shared(bowlers), diContext);
    diContainer->Register(Shared(ballsBuild_->Result()), diContext);
    diContainer->Register(Shared(pinsBuild_->Result()), diContext);
    diContainer->Register(Shared(trajectory_), diContext);
    diContainer->Register(Shared(ballInfo_), diContext);
    diContainer->Register(Shared(splineFollow_), diContext);
    diContainer->Register(Shared(introCamera_), diContext);
    // Under the collector's base: the template's one is a kind of collector.
    diContainer->Register(Shared(pinCollector_), diContext);
    diContainer->Register(Shared(effects_), diContext);
    // Done last, when the spawned objects exist, so that followers among them can be found as
    // well.
    CheckForRelativeFollowers();
}

// Walks the root objects of every scene and gathers the followers beneath them into one list. The
// list is registered even when it is empty, so a lookup still finds it.
void TransitionLoadGameControllersLoaderCommand::CheckForRelativeFollowers() {
    auto followers = std::make_shared<Halvoran::UI::Utils::RelativeFollowers>();
    for (int i = 0; i < ::Engine::SceneManager::SceneCount(); ++i)
        if (const auto* scene = ::Engine::SceneManager::GetSceneAt(i))
            for (const auto& root : scene->GetRootGameObjects())
                for (auto& follower : root->GetComponentsInChildren<Halvoran::UI::Utils::RelativeFollower2D>(true))
                    followers->followers2D.push_back(std::move(follower));
    diContainer->Register(followers, diContext);
}

void TransitionLoadGameControllersLoaderCommand::FinishStep() {
    LoaderStep::FinishStep();
    // IsReady tests isEverythingReady before the cancellation, so a step that was ready remains
    // ready after this.
    if (cts) cts->Cancel();
}

}  // namespace Game
