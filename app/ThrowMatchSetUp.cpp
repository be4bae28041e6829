/*
 * Puts together a match that a scripted throw can be played in, spread over frames. Start binds
 * the services and records to the match's context, loads the first arena's scene and asks three
 * factories for the balls, the pins and the bowlers. Poll is then called until those builds are
 * done; it takes their results, makes the remaining controllers from templates, registers them and
 * loads the HUD window. In between the arena's scene is the active one, and the scene active
 * before is put back on success, failure or destruction. A failure is kept, so later polls repeat
 * it.
 */
#include "app/ThrowMatchSetUp.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/match/context/MatchContext.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/systems/GameplayReleaseData.h"
#include "game/match/systems/InitializeGameplayStatsSystem.h"
#include "game/services/GameplayScoreAnnouncerService.h"
#include "game/data/gameplay/CameraShakeConfigProviderService.h"
#include "game/services/HapticsControllerService.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/factories/BowlingBallFactory.h"
#include "game/simulation/factories/CharacterFactory.h"
#include "game/simulation/factories/PinsFactory.h"
#include "game/simulation/intro/GameIntroCameraController.h"
#include "game/simulation/effects/GameBallInfoController.h"
#include "game/simulation/effects/GameplayEffectsController.h"
#include "game/simulation/events/SimulationEvents.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/pins/UfoCollectorController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "game/simulation/trajectory/IThrowAimSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"

namespace App {

namespace {

// The match objects' templates that the configuration does not name.
constexpr const char* EffectsTemplate = "Bundles/GameEffectsController";
constexpr const char* MainCameraTemplate = "Game/MainCamera";
constexpr const char* HudWindowTemplate = "Windows/GameplayWindow";
constexpr const char* MatchPinName = "DefaultPin";
constexpr const char* MatchSpecialPinName = "DefaultSpecialPin";
// The ball bases under the type-base folder, in the order the balls controller lists them.
const std::vector<std::string> BallBaseNames = {"DefaultHeavy_Ball_Controller", "DefaultFast_Ball_Controller",
                                                "DefaultAccurate_Ball_Controller"};
// The equipment types of the balls, each with the ball it goes on, in the bases' order.
constexpr std::pair<const char*, Game::BowlingBallType> BallItemTypes[] = {
    {"heavy_ball", Game::BowlingBallType::HEAVY},
    {"fast_ball", Game::BowlingBallType::FAST},
    {"accurate_ball", Game::BowlingBallType::ACCURACY},
};

// The container holds a component the way the engine does, so it never outlives its memory.
template <typename T>
std::shared_ptr<T> SharedComponent(const ::Engine::Ref<T>& component) {
    // Shares the ownership the component already has instead of starting a second count, which
    // would delete it twice. The reference must not be null, so callers test theirs first.
    return std::static_pointer_cast<T>(component->shared_from_this());
}

// The match reaches the game's services through its context. Where the project's context does
// not bind one, the run binds the running game's own for its match.
template <typename T>
void ProvideService(Game::MatchContext& match) {
    // A service the context already gives is left in place. When the running game has none either,
    // nothing is registered, and StartObjects tests for the ones it cannot do without.
    if (!match.Get<T>())
        if (auto service = Core::GetService<T>()) match.Register(service);
}

}  // namespace

const char* BallTypeName(Game::BowlingBallType type) {
    switch (type) {
        case Game::BowlingBallType::HEAVY: return "heavy";
        case Game::BowlingBallType::ACCURACY: return "accuracy";
        case Game::BowlingBallType::FAST: return "fast";
    }
    // Reached only by a value that no case names.
    return "?";
}

ThrowMatchSetUp::ThrowMatchSetUp() = default;

// The earlier scene is made active before the arena's is unloaded, so the active scene is not the
// one going away. It is still set here only when the set-up was dropped between Start and the last
// Poll.
ThrowMatchSetUp::~ThrowMatchSetUp() {
    if (previousScene_) ::Engine::SceneManager::SetActiveScene(*previousScene_);
    if (scene_) ::Engine::SceneManager::UnloadSceneAsync(*scene_);
}

// Keeps the reason, which makes the failure final for Poll, and gives the active scene back.
// Clearing the pointer keeps the destructor from switching scenes again later. The arena's scene
// itself stays loaded until the destructor.
ThrowMatchSetUp::Progress ThrowMatchSetUp::Fail(std::string why) {
    error_ = std::move(why);
    if (previousScene_) ::Engine::SceneManager::SetActiveScene(*previousScene_);
    previousScene_ = nullptr;
    return Progress::Failed;
}

// Answers an empty text on success. The services and records have to be in the context before
// StartObjects, which reads both from it.
std::string ThrowMatchSetUp::Start(Game::MatchContext& match) {
    // Nothing is kept for this refusal: a Poll after it fails because no build was asked for.
    if (!match.HasBus()) return "the project has no injection container or event bus";
    ProvideService<Game::GameplayConfigsProviderService>(match);
    ProvideService<::Services::ArenasManagementService>(match);
    ProvideService<Game::GameplayScoreAnnouncerService>(match);
    ProvideService<Game::ComponentsService>(match);
    ProvideService<Game::CameraShakeConfigProviderService>(match);
    ProvideService<Game::HapticsControllerService>(match);
    RegisterRecords(match);
    std::string error = StartObjects(match);
    // The error goes both ways: to the caller at once and into the kept state, so that Poll
    // answers Failed too.
    if (!error.empty()) Fail(error);
    return error;
}

// Safe to ask again after the end: a kept error or a finished build is answered before anything is
// touched, so the objects are finished once.
ThrowMatchSetUp::Progress ThrowMatchSetUp::Poll(Game::MatchContext& match) {
    if (!error_.empty()) return Progress::Failed;
    if (built_) return Progress::Built;
    if (!ballsBuild_ || !pinsBuild_ || !bowlersBuild_) return Fail("the match's objects were never asked for");
    // All three builds have to be done, failed ones included; their errors are looked at in
    // FinishObjects.
    if (!ballsBuild_->IsDone() || !pinsBuild_->IsDone() || !bowlersBuild_->IsDone()) return Progress::Building;
    std::string error = FinishObjects(match);
    // The factories are cleared only after FinishObjects has taken the results, and on failure as
    // well as on success.
    ballFactory_->Clear();
    pinsFactory_->Clear();
    characterFactory_->Clear();
    if (previousScene_) ::Engine::SceneManager::SetActiveScene(*previousScene_);
    previousScene_ = nullptr;
    // The earlier scene is already back and its pointer cleared, so Fail has only the reason left
    // to keep.
    if (!error.empty()) return Fail(std::move(error));
    built_ = true;
    return Progress::Built;
}

// Tests the configuration before it loads anything, so these first refusals leave no scene behind.
// A later one is returned with the arena's scene active, and Start's call of Fail puts the earlier
// scene back.
std::string ThrowMatchSetUp::StartObjects(Game::MatchContext& match) {
    const auto configs = match.Get<Game::GameplayConfigsProviderService>();
    const auto arenas = match.Get<::Services::ArenasManagementService>();
    const auto components = match.Get<Game::ComponentsService>();
    if (!configs || !configs->GameplayParameters() || !arenas) return "the game's configuration is not loaded";
    if (!components) return "the game has no equipment catalogue";
    const auto arena = arenas->GetArenaData(std::int32_t{0});
    if (!arena) return "the configuration names no first arena";
    const Game::PinsLayout layout = configs->GetPinLayoutData(Game::LayoutType::Default);
    if (layout.pins.empty()) return "the configuration has no default pin layout";
    const auto& parameters = *configs->GameplayParameters();

    // Loaded beside the scenes already there, which the run goes on using and returns to.
    scene_ = ::Engine::SceneManager::LoadScene(arena->SceneName, ::Engine::LoadSceneMode::Additive);
    if (!scene_) return "the scene \"" + arena->SceneName + "\" of arena " + arena->ArenaId + " did not load";
    arenaScene_ = arena->SceneName;
    // Noted only once the arena's scene is there: a failed load leaves nothing to put back. It has
    // to be read before the switch on the next line.
    previousScene_ = &::Engine::SceneManager::GetActiveScene();
    ::Engine::SceneManager::SetActiveScene(*scene_);

    auto holder = std::make_shared<Game::LoadedArenaDataHolder>();
    holder->Data = *arena;
    match.Register(holder);

    // The player's starter equipment dresses the bowler and picks the ball models; the match's
    // statistics read the same inventory.
    auto stateData = match.Get<Game::GameplayStateData>();
    // The state data comes from RegisterRecords. The equipping has to come before the inventory is
    // read below, since it fills that same inventory.
    Game::InitializeGameplayStatsSystem::EquipIfMissing(stateData->playerData, *components);
    const auto& inventory = *stateData->playerData->inventoryData;
    // No answer from the catalogue becomes an empty list, which the loop below refuses at its
    // first entry: "the starter equipment holds no heavy_ball".
    const auto equipment =
        components->GetComponents(Game::InitializeGameplayStatsSystem::EquippedSet(inventory)).value_or(
            Game::CharacterFactory::EquipmentList{});
    // Filled in the order of BallItemTypes, which is that of BallBaseNames, so the ball at an
    // index belongs to the base at the same index.
    std::vector<Game::BallToTypeData> playerBalls;
    for (const auto& [itemType, ballType] : BallItemTypes) {
        // The lambda copies the item type under a name of its own, because C++17 lets no lambda
        // capture a structured binding directly. Empty entries in the equipment are passed over.
        const auto item = std::find_if(equipment.begin(), equipment.end(),
                                       [type = itemType](const auto& component) { return component && component->Type() == type; });
        if (item == equipment.end()) return std::string("the starter equipment holds no ") + itemType;
        playerBalls.push_back({(*item)->ItemId(), ballType, components->GetComponentRarityLevel((*item)->ItemId())});
    }

    ballFactory_ = std::make_unique<Game::BowlingBallFactory>(*configs);
    pinsFactory_ = std::make_unique<Game::PinsFactory>(*configs);
    characterFactory_ = std::make_unique<Game::CharacterFactory>(*configs);
    // With automatic pickup every base gets the selected ball's position, so three names give
    // three equal positions; otherwise the arena's own list of choosing positions is used.
    ballsBuild_ = ballFactory_->GetControllerWithObjects(
        BallBaseNames, std::move(playerBalls), {},
        parameters.AutoPickup ? std::vector<glm::vec3>(BallBaseNames.size(), arena->SelectedBallPosition)
                              : arena->ChooseBallPositions);
    pinsBuild_ = pinsFactory_->GetControllerWithObjects(MatchPinName, MatchSpecialPinName, layout);
    bowlersBuild_ = characterFactory_->GetCharacterController(equipment);
    return {};
}

// Runs once, after all three builds are done. It may stop halfway: what was made by then already
// belongs to the match, so no step here has to undo an earlier one.
std::string ThrowMatchSetUp::FinishObjects(Game::MatchContext& match) {
    // A factory's own words come first, in the order balls, pins, bowlers; the general text below
    // is for a build that failed without any.
    for (const auto& build : {ballsBuild_->Error(), pinsBuild_->Error(), bowlersBuild_->Error()})
        if (!build.empty()) return build;
    if (!ballsBuild_->Succeeded() || !pinsBuild_->Succeeded() || !bowlersBuild_->Succeeded())
        return "a match object's factory built nothing";
    balls_ = ballsBuild_->Result();
    pins_ = pinsBuild_->Result();
    bowlers_ = bowlersBuild_->Result();
    // Handed to the match before anything else can fail, so an early return below does not leave
    // them without an owner.
    for (auto* object : {&balls_->GetGameObject(), &pins_->GetGameObject(), &bowlers_->GetGameObject()})
        match.Own(::Engine::Ref<::Engine::GameObject>::From(object));

    const auto& parameters = *match.Get<Game::GameplayConfigsProviderService>()->GameplayParameters();
    std::string failure;
    // Loads a template, makes an object from it and gives it to the match. After the first failure
    // each further call returns null at once, so the first reason is the one reported and the
    // calls below need a single test after the last.
    auto make = [&](const std::string& path) -> ::Engine::Ref<::Engine::GameObject> {
        if (!failure.empty()) return nullptr;
        auto loaded = ::Engine::Templates::Load(path);
        if (!loaded.value) {
            failure = loaded.error.empty() ? "the template \"" + path + "\" did not load" : loaded.error;
            return nullptr;
        }
        auto object = ::Engine::Templates::Instantiate(*loaded.value, nullptr);
        match.Own(object);
        return object;
    };
    auto cameraObject = make(MainCameraTemplate);
    auto followObject = make(parameters.SplineFollowTemplate);
    auto trajectoryObject = make(parameters.BallTrajectoryTemplate);
    auto infoObject = make(parameters.BallInfoTemplate);
    auto introObject = make(parameters.IntroCameraTemplate);
    auto collectorObject = make(parameters.UfoPath);
    auto effectsObject = make(EffectsTemplate);
    // Has to stand before the component look-ups, as any of the objects above may be null after a
    // failure.
    if (!failure.empty()) return failure;

    camera_ = cameraObject->GetComponent<Game::GameMainCameraController>();
    auto follow = followObject->GetComponent<Game::SplineFollowController>();
    auto trajectory = trajectoryObject->GetComponent<Game::GameBallTrajectoryController>();
    auto info = infoObject->GetComponent<Game::GameBallInfoController>();
    intro_ = introObject->GetComponent<Game::GameIntroCameraController>();
    collector_ = collectorObject->GetComponent<Game::UfoCollectorController>();
    auto effects = effectsObject->GetComponent<Game::GameplayEffectsController>();
    // An object can be there without the component asked of it. The registrations below
    // dereference each of these, so all seven are tested here.
    if (!camera_ || !follow || !trajectory || !info || !intro_ || !collector_ || !effects)
        return "a match object's template carries no controller of its kind";

    // In the order the loading into a match registers them.
    match.Register(SharedComponent(bowlers_));
    match.Register(SharedComponent(balls_));
    match.Register(SharedComponent(pins_));
    match.Register(SharedComponent(trajectory));
    match.Register(SharedComponent(info));
    match.Register(SharedComponent(follow));
    match.Register(SharedComponent(intro_));
    // Registered as its base class, unlike the other controllers, which go in under their own
    // types.
    match.Register(std::static_pointer_cast<Game::PinCollectorController>(SharedComponent(collector_)));
    match.Register(SharedComponent(effects));
    match.Register(SharedComponent(camera_));

    // The window comes last, so a failure of the objects above leaves no window to unload.
    const auto ui = Core::UI();
    if (!ui) return "the game has no window system";
    auto window = std::dynamic_pointer_cast<Game::GameplayWindow>(ui->LoadAndRegisterWindow(HudWindowTemplate));
    if (!window) return "the match HUD \"" + std::string(HudWindowTemplate) + "\" did not load";
    // One window under two types: as the source of the throw's aim and as the HUD itself.
    match.Register(std::static_pointer_cast<Game::IThrowAimSource>(window));
    match.Register(window);
    // The captured pointer keeps the window alive until the match ends. The window system is asked
    // for again then, because it may be gone by that time.
    match.AtEnd([window] {
        if (auto windows = Core::UI()) windows->UnloadAndUnregisterWindow(window);
    });
    return {};
}

// Gives the match fresh records. The player has both the first throw and the current one, and no
// time limit runs, so a script may hold a ball for as many frames as it likes without losing the
// turn to the clock.
void ThrowMatchSetUp::RegisterRecords(Game::MatchContext& match) {
    auto stateData = std::make_shared<Game::GameplayStateData>();
    stateData->gameMode = Game::GameModeNames::Practice;
    stateData->WhoThrowsFirst = Game::PlayerType::Player;
    stateData->WhoThrowsNow = Game::PlayerType::Player;
    stateData->HasPossessionTimeLimit = false;
    match.Register(stateData);
    match.Register(std::make_shared<Game::GameplayTutorialData>());
    match.Register(std::make_shared<Game::GameplayRoundRulesConfigData>());
    match.Register(std::make_shared<Game::GameplayBallData>());
    match.Register(std::make_shared<Game::GameplayReleaseData>());
}

}  // namespace App
