#include "app/ThrowMatchSetUp.h"

#include <cstdint>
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
#include "game/services/GameplayScoreAnnouncerService.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "game/simulation/effects/GameBallInfoController.h"
#include "game/simulation/effects/GameplayEffectsController.h"
#include "game/simulation/events/SimulationEvents.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "game/simulation/trajectory/IThrowAimSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"

namespace App {

namespace {

// The match objects' templates that the configuration does not name.
constexpr const char* BallsControllerTemplate = "Controllers/BowlingBallsController";
constexpr const char* EffectsTemplate = "Bundles/GameEffectsController";
constexpr const char* MainCameraTemplate = "Game/MainCamera";
constexpr const char* HudWindowTemplate = "Windows/GameplayWindow";
constexpr const char* MatchPinName = "DefaultPin";
constexpr const char* MatchSpecialPinName = "DefaultSpecialPin";
// The balls' templates under the type-base folder, in the balls controller's list order.
constexpr std::pair<Game::BowlingBallType, const char*> BallTemplates[] = {
    {Game::BowlingBallType::HEAVY, "DefaultHeavy_Ball_Controller"},
    {Game::BowlingBallType::ACCURACY, "DefaultAccurate_Ball_Controller"},
    {Game::BowlingBallType::FAST, "DefaultFast_Ball_Controller"},
};

// The container holds a component the way the engine does, so it never outlives its memory.
template <typename T>
std::shared_ptr<T> SharedComponent(const ::Engine::Ref<T>& component) {
    return std::static_pointer_cast<T>(component->shared_from_this());
}

// The match reaches the game's services through its context. Where the project's context does
// not bind one, the run binds the running game's own for its match.
template <typename T>
void ProvideService(Game::MatchContext& match) {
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
    return "?";
}

ThrowMatchSetUp::~ThrowMatchSetUp() {
    if (scene_) ::Engine::SceneManager::UnloadSceneAsync(*scene_);
}

std::string ThrowMatchSetUp::Build(Game::MatchContext& match) {
    if (!match.HasBus()) return "the project has no injection container or event bus";
    ProvideService<Game::GameplayConfigsProviderService>(match);
    ProvideService<::Services::ArenasManagementService>(match);
    ProvideService<Game::GameplayScoreAnnouncerService>(match);
    ProvideService<Game::ComponentsService>(match);
    std::string error = BuildObjects(match);
    if (error.empty()) RegisterRecords(match);
    return error;
}

std::string ThrowMatchSetUp::BuildObjects(Game::MatchContext& match) {
    const auto configs = match.Get<Game::GameplayConfigsProviderService>();
    const auto arenas = match.Get<::Services::ArenasManagementService>();
    if (!configs || !configs->GameplayParameters() || !arenas) return "the game's configuration is not loaded";
    const auto arena = arenas->GetArenaData(std::int32_t{0});
    if (!arena) return "the configuration names no first arena";
    const Game::PinsLayout layout = configs->GetPinLayoutData(Game::LayoutType::Default);
    if (layout.pins.empty()) return "the configuration has no default pin layout";
    const auto& parameters = *configs->GameplayParameters();

    scene_ = ::Engine::SceneManager::LoadScene(arena->SceneName, ::Engine::LoadSceneMode::Additive);
    if (!scene_) return "the scene \"" + arena->SceneName + "\" of arena " + arena->ArenaId + " did not load";
    arenaScene_ = arena->SceneName;
    ::Engine::Scene& previous = ::Engine::SceneManager::GetActiveScene();
    ::Engine::SceneManager::SetActiveScene(*scene_);
    struct RestoreScene {
        ::Engine::Scene& scene;
        ~RestoreScene() { ::Engine::SceneManager::SetActiveScene(scene); }
    } restore{previous};

    std::string failure;
    auto make = [&](const std::string& path, ::Engine::Transform* parent = nullptr) -> ::Engine::Ref<::Engine::GameObject> {
        if (!failure.empty()) return nullptr;
        auto loaded = ::Engine::Templates::Load(path);
        if (!loaded.value) {
            failure = loaded.error.empty() ? "the template \"" + path + "\" did not load" : loaded.error;
            return nullptr;
        }
        auto object = ::Engine::Templates::Instantiate(*loaded.value, parent);
        if (!parent) match.Own(object);
        return object;
    };

    auto holder = std::make_shared<Game::LoadedArenaDataHolder>();
    holder->Data = *arena;
    match.Register(holder);

    auto cameraObject = make(MainCameraTemplate);
    auto followObject = make(parameters.SplineFollowTemplate);
    auto trajectoryObject = make(parameters.BallTrajectoryTemplate);
    auto infoObject = make(parameters.BallInfoTemplate);
    auto effectsObject = make(EffectsTemplate);
    auto rackObject = make(parameters.PinsControllerTemplate);
    auto ballsObject = make(BallsControllerTemplate);
    if (!failure.empty()) return failure;

    camera_ = cameraObject->GetComponent<Game::GameMainCameraController>();
    auto follow = followObject->GetComponent<Game::SplineFollowController>();
    auto trajectory = trajectoryObject->GetComponent<Game::GameBallTrajectoryController>();
    auto info = infoObject->GetComponent<Game::GameBallInfoController>();
    auto effects = effectsObject->GetComponent<Game::GameplayEffectsController>();
    pins_ = rackObject->GetComponent<Game::PinsController>();
    balls_ = ballsObject->GetComponent<Game::BowlingBallsController>();
    if (!camera_ || !follow || !trajectory || !info || !effects || !pins_ || !balls_)
        return "a match object's template carries no controller of its kind";

    Game::PinsController::PinList pins;
    for (const auto& pinInfo : layout.pins) {
        auto pin = make(parameters.PinsPath + (pinInfo.specialPin ? MatchSpecialPinName : MatchPinName),
                        &rackObject->GetTransform());
        if (!pin) return failure;
        auto component = pin->GetComponent<Game::PinBase>();
        if (!component) return "the pin template carries no pin";
        pins.push_back(component);
    }

    Game::BowlingBallsController::BallList balls;
    ::Engine::Transform* ballParent =
        balls_->GetBallParent() ? balls_->GetBallParent().Get() : &ballsObject->GetTransform();
    for (const auto& [type, name] : BallTemplates) {
        auto ball = make(parameters.BallsTypeBasePath + name, ballParent);
        if (!ball) return failure;
        auto component = ball->GetComponent<Game::BowlingBallBase>();
        if (!component || component->type != type)
            return "the ball template \"" + std::string(name) + "\" carries no " + BallTypeName(type) + " ball";
        balls.push_back(component);
    }

    match.Register(SharedComponent(camera_));
    match.Register(SharedComponent(follow));
    match.Register(SharedComponent(trajectory));
    match.Register(SharedComponent(info));
    match.Register(SharedComponent(effects));
    match.Register(SharedComponent(pins_));
    match.Register(SharedComponent(balls_));

    pins_->FeedPins(pins);
    balls_->Fill(balls);

    const auto ui = Core::UI();
    if (!ui) return "the game has no window system";
    auto window = std::dynamic_pointer_cast<Game::GameplayWindow>(ui->LoadAndRegisterWindow(HudWindowTemplate));
    if (!window) return "the match HUD \"" + std::string(HudWindowTemplate) + "\" did not load";
    match.Register(std::static_pointer_cast<Game::IThrowAimSource>(window));
    match.Register(window);
    match.AtEnd([window] {
        if (auto windows = Core::UI()) windows->UnloadAndUnregisterWindow(window);
    });
    return {};
}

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
