/*
 * Plays one scripted throw by feeding touches to the real match objects and recording what the
 * ball and pins do. Build loads the arena scene, instantiates the controllers, registers them and
 * the match records under one injection context, and starts the ball choosing. Step is then called
 * once per frame: it runs the systems, launches a pending throw and advances a phase machine that
 * decides the next touch. The private systems turn bus events into calls on the rig, so control
 * passes from a touch through the events back to OnChosen and OnThrowEnded. Report closes the run
 * and Describe formats its result.
 */
#include "game/match/rig/ThrowRig.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <set>
#include <utility>

#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/services/GameplayScoreAnnouncerService.h"
#include "game/simulation/SplitLogic.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallEngine.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "game/simulation/effects/GameBallInfoController.h"
#include "game/simulation/effects/GameplayEffectsController.h"
#include "game/simulation/events/SimulationEvents.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/systems/GamePinHitPinReactiveSystem.h"
#include "game/simulation/systems/GameUpdateBallStateReactiveSystem.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "game/simulation/trajectory/GameUpdateCameraDirectionReactiveSystem.h"
#include "game/simulation/trajectory/GameUpdateTrajectoryReactiveSystem.h"
#include "game/simulation/trajectory/IThrowAimSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/physics/Physics.h"

namespace Game {

namespace {

using Halvoran::Text::FormatWith;

// The match objects' templates that the configuration does not name.
constexpr const char* BallsControllerTemplate = "Controllers/BowlingBallsController";
// The HUD template is loaded through the window system; the other two go through the make helper
// in BuildObjects.
constexpr const char* EffectsTemplate = "Bundles/GameEffectsController";
constexpr const char* MainCameraTemplate = "Game/MainCamera";
constexpr const char* HudWindowTemplate = "Windows/GameplayWindow";
// The two pin names are appended to the configuration's PinsPath, so they are not full template
// paths.
constexpr const char* PinName = "DefaultPin";
constexpr const char* SpecialPinName = "DefaultSpecialPin";
// The balls' templates under the type-base folder, in the balls controller's list order.
constexpr std::pair<BowlingBallType, const char*> BallTemplates[] = {
    {BowlingBallType::HEAVY, "DefaultHeavy_Ball_Controller"},
    {BowlingBallType::ACCURACY, "DefaultAccurate_Ball_Controller"},
    {BowlingBallType::FAST, "DefaultFast_Ball_Controller"},
};

// A finger moves this far per frame at most, as a quick but smooth swipe does.
constexpr float SwipeStepPixels = 8.0F;
// Frames the rig waits for a tween that has no end notice of its own (the balls rolling to their
// choose spots).
constexpr int ChooseSettleFrames = 30;
// Frames a sideways slide may take before the rig gives up moving further (the ball is at the
// lane's limit).
constexpr int MaxSlideFrames = 480;
// In metres, so a tenth of a millimetre: a smaller requested slide is skipped, and a running slide
// that comes this close counts as arrived.
constexpr float SlideTolerance = 1e-4F;
constexpr std::int32_t StarterStatistic = 10;

// The container takes shared pointers while the rig holds Refs. Going through shared_from_this
// joins the component's existing ownership instead of starting a second count on the same object.
// The Ref is dereferenced, so it must not be null; BuildObjects checks all controllers first.
template <typename T>
std::shared_ptr<T> Shared(const ::Engine::Ref<T>& component) {
    return std::static_pointer_cast<T>(component->shared_from_this());
}

// An empty list gives "none" rather than an empty text, and 3 and 7 give "3, 7".
std::string JoinNumbers(const std::vector<int>& numbers) {
    if (numbers.empty()) return "none";
    std::string joined;
    for (int number : numbers) joined += (joined.empty() ? "" : ", ") + std::to_string(number);
    return joined;
}

// The switch has no default; a value outside the listed ones falls through to "?".
const char* BallStateName(BallStates state) {
    switch (state) {
        case BallStates::POSITIONING: return "POSITIONING";
        case BallStates::ANIMATION: return "ANIMATION";
        case BallStates::OUT_OF_BORDER: return "OUT_OF_BORDER";
        case BallStates::FINISH_LINE: return "FINISH_LINE";
    }
    return "?";
}

const char* ThrowLevelName(ThrowLevel level) {
    switch (level) {
        case ThrowLevel::Miss: return "Miss";
        case ThrowLevel::Good: return "Good";
        case ThrowLevel::Great: return "Great";
        case ThrowLevel::Perfect: return "Perfect";
        case ThrowLevel::Critical: return "Critical";
        case ThrowLevel::Bad: return "Bad";
    }
    return "?";
}

}  // namespace

// The match loop's ball-chosen step, as far as one throw needs it: the chosen ball rolls to the
// throw spot and the camera to the thrower; picking the chosen ball again only returns to
// positioning.
class ThrowRig::ChosenSystem final : public Dalvo::ReactiveSystem<GameBallChosenEvent> {
public:
    using Dalvo::ReactiveSystem<GameBallChosenEvent>::Execute;
    ChosenSystem(Dalvo::IEventBus* bus, ThrowRig& rig) : ReactiveSystem(bus), rig_(rig) {}

protected:
    // Marks the whole batch as consumed but acts on the newest event alone, so several choices in
    // one pass end in a single OnChosen call. back() needs a batch that is not empty.
    void Execute(Events& events) override {
        Dalvo::MarkDestroyed(events);
        rig_.OnChosen(events.back()->chosenBallIndex);
    }

private:
    ThrowRig& rig_;
};

class ThrowRig::ThrowStartedSystem final : public Dalvo::ReactiveSystem<GameThrowStartedEvent> {
public:
    using Dalvo::ReactiveSystem<GameThrowStartedEvent>::Execute;
    ThrowStartedSystem(Dalvo::IEventBus* bus, ThrowRig& rig) : ReactiveSystem(bus), rig_(rig) {}

protected:
    // The event's content is not read: its arrival alone moves the match to BALL_THROWING and
    // swaps the ball rotator for the pitcher view.
    void Execute(Events& events) override {
        Dalvo::MarkDestroyed(events);
        rig_.stateData_->gameplayStates = GameplayStates::BALL_THROWING;
        if (rig_.window_) rig_.window_->SetBallRotatorActive(false, false);
        if (rig_.window_) rig_.window_->SetPitcherViewActive(true);
    }

private:
    ThrowRig& rig_;
};

class ThrowRig::ThrowEndedSystem final : public Dalvo::ReactiveSystem<GameThrowEndedEvent> {
public:
    using Dalvo::ReactiveSystem<GameThrowEndedEvent>::Execute;
    ThrowEndedSystem(Dalvo::IEventBus* bus, ThrowRig& rig) : ReactiveSystem(bus), rig_(rig) {}

protected:
    // As with the chosen ball, the last event of the batch decides. Its three values are passed by
    // value, so the rig keeps nothing of the event itself.
    void Execute(Events& events) override {
        Dalvo::MarkDestroyed(events);
        const auto& last = *events.back();
        rig_.OnThrowEnded(last.powerFactor, last.angle, last.overPower);
    }

private:
    ThrowRig& rig_;
};

// Stores the script only; the container, bus and match objects are null until Build has run, so
// Step must not be called before Build succeeds.
ThrowRig::ThrowRig(Script script) : script_(script) {}

// Takes things down roughly against the order of building. The systems go first because they hold
// a reference to the rig or pointers to its container and bus, then the registrations, the window,
// the objects and last the scene. The null checks let a rig that was never built, or whose Build
// stopped halfway, be destroyed as well.
ThrowRig::~ThrowRig() {
    systems_.Clear();
    if (container_) {
        container_->ClearContext(context_);
        // RegisterRecords also registers this holder without a context, so clearing the rig's
        // context does not cover that entry.
        container_->Unregister<GameplayContextsHolder>();
    }
    if (bus_) {
        // The key must match the one used in RegisterRecords. The listener captures the rig, so
        // leaving it on the bus would let a later event call into a destroyed object.
        bus_->Unregister<GameUpdateBallStateEvent>(Dalvo::ListenerKey{this, "ThrowRig.BallStates"});
    }
    if (window_ && Core::UI()) Core::UI()->UnloadAndUnregisterWindow(window_);
    // The list holds only objects made without a parent; pins and balls are created under the rack
    // and the balls controller and are not listed.
    for (auto& object : built_)
        if (object) ::Engine::GameObject::Destroy(object);
    if (scene_) ::Engine::SceneManager::UnloadSceneAsync(*scene_);
}

const char* ThrowRig::TypeName(BowlingBallType type) {
    switch (type) {
        case BowlingBallType::HEAVY: return "heavy";
        case BowlingBallType::ACCURACY: return "accuracy";
        case BowlingBallType::FAST: return "fast";
    }
    return "?";
}

// Returns false in every case, so a caller can write "return Fail(...)". Failed() tests whether
// the text is empty, so the reason passed in must not be.
bool ThrowRig::Fail(std::string why) {
    error_ = std::move(why);
    finished_ = true;
    phase_ = Phase::Done;
    return false;
}

// The steps depend on each other: BuildSystems uses the state record made by RegisterRecords and
// the controllers and arena holder made by BuildObjects. After a failure the parts already built
// stay in place until the destructor runs.
bool ThrowRig::Build() {
    ::Engine::Random::InitState(static_cast<std::uint32_t>(script_.seed));
    // A throw rolls the same whatever the process simulated before it.
    ::Engine::Physics::ResetSimulation();
    container_ = Dalvo::ProjectDIContainer::Instance();
    bus_ = Dalvo::EventBusSingleton<Dalvo::ProjectEventBus>::Instance();
    if (!container_ || !bus_) return Fail("the project has no injection container or event bus");
    // The context is made from this rig, and registrations under it can be dropped together with
    // one ClearContext.
    context_ = Dalvo::DIContext(this);
    if (!BuildObjects()) return false;
    RegisterRecords();
    BuildSystems();
    StartChoosing();
    return true;
}

// Checks the configuration before loading anything, so a missing arena or an empty pin layout
// fails with no scene loaded.
bool ThrowRig::BuildObjects() {
    const auto configs = Core::GetService<GameplayConfigsProviderService>();
    const auto arenas = Core::GetService<::Services::ArenasManagementService>();
    if (!configs || !configs->GameplayParameters() || !arenas) return Fail("the game's configuration is not loaded");
    const auto arena = arenas->GetArenaData(std::int32_t{0});
    if (!arena) return Fail("the configuration names no first arena");
    const PinsLayout layout = configs->GetPinLayoutData(LayoutType::Default);
    if (layout.pins.empty()) return Fail("the configuration has no default pin layout");
    const auto& parameters = *configs->GameplayParameters();

    scene_ = ::Engine::SceneManager::LoadScene(arena->SceneName, ::Engine::LoadSceneMode::Additive);
    if (!scene_) return Fail("the scene \"" + arena->SceneName + "\" of arena " + arena->ArenaId + " did not load");
    result_.arenaScene = arena->SceneName;
    ::Engine::Scene& previous = ::Engine::SceneManager::GetActiveScene();
    ::Engine::SceneManager::SetActiveScene(*scene_);
    // Puts the previously active scene back on every way out, including the early failures below.
    // The arena is active in between, while the match objects are instantiated. The additive load
    // keeps the previous scene loaded, so the reference held here stays usable.
    struct RestoreScene {
        ::Engine::Scene& scene;
        ~RestoreScene() { ::Engine::SceneManager::SetActiveScene(scene); }
    } restore{previous};

    std::string failure;
    // Remembers the first failure and does nothing from then on, so a row of calls can be followed
    // by a single check and the message names the template that failed first. Objects without a
    // parent go into built_ for the destructor.
    auto make = [&](const std::string& path, ::Engine::Transform* parent = nullptr) -> ::Engine::Ref<::Engine::GameObject> {
        if (!failure.empty()) return nullptr;
        auto loaded = ::Engine::Templates::Load(path);
        if (!loaded.value) {
            failure = loaded.error.empty() ? "the template \"" + path + "\" did not load" : loaded.error;
            return nullptr;
        }
        auto object = ::Engine::Templates::Instantiate(*loaded.value, parent);
        if (!parent) built_.push_back(object);
        return object;
    };

    // Holds a copy of the arena's data; BuildSystems fetches it from the container again to
    // initialize the camera and the trajectory.
    auto holder = std::make_shared<LoadedArenaDataHolder>();
    holder->Data = *arena;
    container_->Register(holder, context_);

    auto cameraObject = make(MainCameraTemplate);
    auto followObject = make(parameters.SplineFollowTemplate);
    auto trajectoryObject = make(parameters.BallTrajectoryTemplate);
    auto infoObject = make(parameters.BallInfoTemplate);
    auto effectsObject = make(EffectsTemplate);
    auto rackObject = make(parameters.PinsControllerTemplate);
    auto ballsObject = make(BallsControllerTemplate);
    // This check must come before the GetComponent calls, since after a failure some of these
    // objects are null.
    if (!failure.empty()) return Fail(failure);

    camera_ = cameraObject->GetComponent<GameMainCameraController>();
    auto follow = followObject->GetComponent<SplineFollowController>();
    trajectory_ = trajectoryObject->GetComponent<GameBallTrajectoryController>();
    auto info = infoObject->GetComponent<GameBallInfoController>();
    auto effects = effectsObject->GetComponent<GameplayEffectsController>();
    pins_ = rackObject->GetComponent<PinsController>();
    balls_ = ballsObject->GetComponent<BowlingBallsController>();
    if (!camera_ || !follow || !trajectory_ || !info || !effects || !pins_ || !balls_)
        return Fail("a match object's template carries no controller of its kind");

    // One pin is made per layout entry, in the layout's order, as a child of the rack.
    // PositionPins later receives the same default layout, so the list and the layout have equal
    // lengths.
    PinsController::PinList pins;
    for (const auto& pinInfo : layout.pins) {
        auto pin = make(parameters.PinsPath + (pinInfo.specialPin ? SpecialPinName : PinName), &rackObject->GetTransform());
        if (!pin) return Fail(failure);
        auto component = pin->GetComponent<PinBase>();
        if (!component) return Fail("the pin template carries no pin");
        pins.push_back(component);
    }

    // Balls go under the controller's own ball parent if it has one, otherwise directly under the
    // controller object.
    BowlingBallsController::BallList balls;
    ::Engine::Transform* ballParent = balls_->GetBallParent() ? balls_->GetBallParent().Get() : &ballsObject->GetTransform();
    for (const auto& [type, name] : BallTemplates) {
        auto ball = make(parameters.BallsTypeBasePath + name, ballParent);
        if (!ball) return Fail(failure);
        auto component = ball->GetComponent<BowlingBallBase>();
        // The type is compared as well as the component's presence, because statistics and
        // ScriptedBall address balls by the number of their type; a template carrying another type
        // stops the build here.
        if (!component || component->type != type)
            return Fail("the ball template \"" + std::string(name) + "\" carries no " + TypeName(type) + " ball");
        balls.push_back(component);
    }

    // The registrations wait until all controllers are known to exist, as Shared dereferences
    // them. They are stored under the rig's context, so the destructor's ClearContext removes
    // them.
    container_->Register(Shared(camera_), context_);
    container_->Register(Shared(follow), context_);
    container_->Register(Shared(trajectory_), context_);
    container_->Register(Shared(info), context_);
    container_->Register(Shared(effects), context_);
    container_->Register(Shared(pins_), context_);
    container_->Register(Shared(balls_), context_);

    // The controllers get their pins and balls here, before BuildSystems initializes them and
    // positions the pins.
    pins_->FeedPins(pins);
    balls_->Fill(balls);

    if (auto ui = Core::UI()) {
        auto window = std::dynamic_pointer_cast<GameplayWindow>(ui->LoadAndRegisterWindow(HudWindowTemplate));
        if (!window) return Fail("the match HUD \"" + std::string(HudWindowTemplate) + "\" did not load");
        window_ = window;
        // Registered under the interface type, so code that asks the container for an aim source
        // gets this window without knowing its class.
        container_->Register(std::static_pointer_cast<IThrowAimSource>(window_), context_);
    } else {
        return Fail("the game has no window system");
    }
    return true;
}

// Creates the shared match state as the player's practice turn, without a possession time limit,
// and registers it with the other records the match objects look up.
void ThrowRig::RegisterRecords() {
    stateData_ = std::make_shared<GameplayStateData>();
    stateData_->gameMode = GameModeNames::Practice;
    stateData_->WhoThrowsFirst = PlayerType::Player;
    stateData_->WhoThrowsNow = PlayerType::Player;
    stateData_->HasPossessionTimeLimit = false;
    container_->Register(stateData_, context_);
    container_->Register(std::make_shared<GameplayTutorialData>(), context_);
    container_->Register(std::make_shared<GameplayRoundRulesConfigData>(), context_);
    container_->Register(std::make_shared<GameplayBallData>(), context_);
    auto contexts = std::make_shared<GameplayContextsHolder>();
    contexts->GameContext = context_;
    container_->Register(contexts, context_);
    // The same holder is registered a second time without a context, so it can be found by code
    // that does not yet know the context; the holder then supplies it.
    container_->Register(contexts);

    // Collects each new ball state in order of arrival, repeats included, for the states line in
    // Describe.
    bus_->Register<GameUpdateBallStateEvent>(Dalvo::ListenerKey{this, "ThrowRig.BallStates"},
                                             [this](const std::shared_ptr<GameUpdateBallStateEvent>& fired) {
                                                 result_.ballStates.push_back(fired->newStates);
                                             });
}

// Creates the systems first, then initializes the controllers, and calls the systems' own
// Initialize only after the controllers, statistics and HUD are ready.
void ThrowRig::BuildSystems() {
    // The match loop's order: ball chosen, throw started, throw ended, then the simulation's own.
    systems_.Emplace<ChosenSystem>(bus_, *this);
    systems_.Emplace<ThrowStartedSystem>(bus_, *this);
    // Stands before the trajectory systems on purpose: in one pass the release is recorded first,
    // the aiming path is updated after it, and Step launches only when the pass is over.
    systems_.Emplace<ThrowEndedSystem>(bus_, *this);
    systems_.Emplace<GameUpdateTrajectoryReactiveSystem>(bus_, container_, context_);
    systems_.Emplace<GameUpdateCameraDirectionReactiveSystem>(bus_, container_, context_);
    systems_.Emplace<GameUpdateBallStateReactiveSystem>(bus_, container_, context_);
    systems_.Emplace<GamePinHitPinReactiveSystem>(bus_, container_, context_);

    // The match's initialization, in its order: camera, controllers, statistics.
    const auto holder = container_->GetReference<LoadedArenaDataHolder>(context_);
    camera_->Initialize(*container_);
    camera_->InitializeGameState(stateData_, holder);
    trajectory_->Initialize(holder->Data);
    pins_->Initialize(*container_, context_);
    pins_->PositionPins(Core::GetService<GameplayConfigsProviderService>()->GetPinLayoutData(LayoutType::Default));
    balls_->Initialize(*container_, context_);
    // Both sides bowl with starter equipment: every statistic at the least the ball curves know.
    EquipmentStatisticsData starter;
    starter.Power = starter.Weight = starter.Impact = starter.Guide = starter.Hook = starter.Control = StarterStatistic;
    // The total is the sum of the six statistics set above: 6 times 10 gives 60. A change to the
    // number of statistics has to change this factor too.
    starter.TotalPower = 6 * StarterStatistic;
    // Each of the three ball types gets the same figures for the player and for the opponent, six
    // calls in all.
    for (const auto& [type, name] : BallTemplates) {
        balls_->InitializeStats(starter, static_cast<int>(PlayerType::Player), static_cast<int>(type));
        balls_->InitializeStats(starter, static_cast<int>(PlayerType::Opponent), static_cast<int>(type));
    }
    window_->StartGame(*container_, context_);
    window_->ShowWithoutTransition({}, {});
    for (const auto& system : systems_.InitializeSystems) system->Initialize();
    // Ownership is set to the player before the balls are reset, the side that RegisterRecords
    // made the thrower.
    balls_->ResetBallOwner(static_cast<int>(PlayerType::Player));
    balls_->ResetBalls();
}

// Sets the state to BALL_CHOOSING, which OnChosen requires, and restarts the phase's frame count
// so that Step waits the full settling time before tapping.
void ThrowRig::StartChoosing() {
    stateData_->gameplayStates = GameplayStates::BALL_CHOOSING;
    balls_->StartBallChoosing(true);
    trajectory_->SetActive(false);
    window_->SetBallRotatorActive(false, true);
    window_->SetPitcherViewActive(false);
    phase_ = Phase::Choosing;
    phaseFrames_ = 0;
}

void ThrowRig::OnChosen(int ballIndex) {
    // Compares by the order of the enum: a choice that arrives in a state placed before
    // BALL_CHOOSING is ignored. Reordering GameplayStates would change which states pass.
    if (stateData_->gameplayStates < GameplayStates::BALL_CHOOSING) return;
    // This test has to come before ChooseBall, which changes the chosen ball; afterwards every
    // choice would look like a repeated one.
    if (ballIndex == balls_->ChosenBallIndex()) {
        stateData_->gameplayStates = GameplayStates::BALL_POSITIONING;
        return;
    }
    balls_->ChooseBall(ballIndex, true, false);
    auto ball = balls_->GetChosenBall();
    camera_->SetTarget(*ball);
    // The state becomes BALL_POSITIONING only when the camera calls back, and Step's Tapping phase
    // waits for exactly that. The callback captures the rig, so the rig must still exist when it
    // runs.
    camera_->StartBallHandling(
        [this] {
            stateData_->gameplayStates = GameplayStates::BALL_POSITIONING;
            trajectory_->SetActive(true);
            window_->SetBallRotatorActive(true, false);
            // Asks for a first update of the aiming path, since the trajectory has just been
            // switched on and no drag has happened yet.
            bus_->Fire(std::make_shared<GameUpdateTrajectoryEvent>());
        },
        false);
}

// Records the release, hides the aiming aids and leaves the launch itself to Step through
// launchPending_.
void ThrowRig::OnThrowEnded(float powerFactor, float angle, float overPower) {
    stateData_->gameplayStates = GameplayStates::BALL_ANIMATION;
    result_.thrown = true;
    result_.powerFactor = powerFactor;
    result_.angle = angle;
    result_.overPower = overPower;
    // Read while the pitcher view is still active; the view is switched off a few lines below.
    result_.precision = window_->GetPrecisionFactor();
    // Without the announcer service the level keeps its default, Miss, whatever the precision was.
    if (auto announcer = Core::GetService<GameplayScoreAnnouncerService>())
        result_.level = announcer->GetThrowLevel(result_.precision);
    trajectory_->SetActive(false);
    window_->SetBallRotatorActive(false, false);
    window_->SetPitcherViewActive(false);
    balls_->DisableAllBalls();
    // The bowler's throw animation is not here: the ball leaves at once, on the next pass, once
    // the aiming path has taken the release's precision.
    launchPending_ = true;
}

// Runs once per release, from Step, after all systems of the pass. It turns the recorded power
// into a speed and hands the ball to the simulation along the path aimed at release.
void ThrowRig::Launch() {
    launchPending_ = false;
    auto ball = balls_->GetChosenBall();
    ball->TryStopShaking(true);
    // In the hand the ball is where its model was pulled to.
    const glm::vec3 at = ball->model->Position();
    // The order matters. The model's world position was read first; the ball then moves there and
    // the model's local offset is cleared. Clearing the offset before reading would lose the
    // pulled-back place, and not clearing it would apply the offset twice.
    ball->GetTransform().SetPosition(at);
    ball->model->SetLocalPosition(glm::vec3(0.0F));
    const auto& parameters = *Core::GetService<GameplayConfigsProviderService>()->GameplayParameters();
    const glm::vec2 range = parameters.PowerToSpeedMultMinMax;
    // Maps power from 0 to 1 linearly onto the configured range, with values outside clamped to
    // its ends. With a range of 2 to 6, a power of 0.5 gives 2 + 0.5 * 4 = 4.
    const float speed = range.x + std::clamp(result_.powerFactor, 0.0F, 1.0F) * (range.y - range.x);
    balls_->Throw(trajectory_->splineReal, speed, result_.overPower);
    phase_ = Phase::Rolling;
}

// Uses the model's position rather than the ball's transform, because the model is what gets
// pulled away from its spot. The depth of the projected point is dropped.
glm::vec2 ThrowRig::BallOnScreen() const {
    const auto ball = ScriptedBall();
    const glm::vec3 point = camera_->Camera->WorldToScreenPoint(ball->model->Position());
    return {point.x, point.y};
}

::Engine::Ref<BowlingBallBase> ThrowRig::ScriptedBall() const {
    // The ball the script names, which is not necessarily the chosen one until the tap has been
    // answered.
    return balls_->GetBall(static_cast<int>(script_.type));
}

namespace {

// A reading has no meaning alone; Step takes one at the tap and Report subtracts it from a later
// one.
double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

// The systems run before the phase machine, so a touch made in one step can reach them in a later
// step at the earliest. Once finished, further calls return false and change nothing.
bool ThrowRig::Step() {
    if (finished_) return false;
    for (const auto& system : systems_.ExecuteSystems) system->Execute();
    // Called after the loop, not from within ThrowEndedSystem, so the systems placed after it have
    // had their turn. Launch also moves the phase on to Rolling before the switch below is
    // reached.
    if (launchPending_) Launch();
    ++phaseFrames_;
    if (result_.thrown) ++throwFrames_;
    const int fingerId = ::Engine::Input::PrimaryFingerId;
    auto ball = ScriptedBall();
    switch (phase_) {
        case Phase::Choosing:
            // The counter was raised above, so the tap falls on the thirtieth step after
            // StartChoosing.
            if (phaseFrames_ < ChooseSettleFrames) break;
            finger_ = BallOnScreen();
            // Taken just before the press, so the cost of handling the tap is included. From here
            // on TimingStarted() is true.
            cpuStart_ = ProcessorSeconds();
            ::Engine::Input::PressPointer(finger_);
            ::Engine::Input::ReleasePointer(finger_);
            phase_ = Phase::Tapping;
            phaseFrames_ = 0;
            break;
        case Phase::Tapping:
            // Both conditions are needed: the match may already be positioning while the ball's
            // engine does not yet accept a drag, and a touch begun then would not move the ball.
            // After more than 300 steps without both, the run fails.
            if (stateData_->gameplayStates == GameplayStates::BALL_POSITIONING && ball->ballEngine->DragEnabled()) {
                phase_ = Phase::Positioning;
                phaseFrames_ = 0;
            } else if (phaseFrames_ > 10 * ChooseSettleFrames) {
                return Fail("the tapped ball was not chosen");
            }
            break;
        case Phase::Positioning:
            // This phase is entered twice when there is a slide, once before and once after it.
            // The start is stored only the first time, so slid is 0 at first and the real distance
            // on the second visit.
            if (!started_) result_.ballStart = ball->GetTransform().Position();
            started_ = true;
            result_.slid = ball->GetTransform().Position().x - result_.ballStart.x;
            // The finger is put on the ball anew each time, because after a slide the ball is
            // elsewhere on the screen.
            finger_ = BallOnScreen();
            ::Engine::Input::BeginTouch(fingerId, finger_);
            // slideDone_ sends the second visit on to the pull even if the slide stopped short of
            // its goal; without it, a ball at the lane's limit would be slid again and again.
            phase_ = !slideDone_ && std::abs(script_.move) > SlideTolerance ? Phase::Sliding : Phase::Pulling;
            phaseFrames_ = 0;
            pulled_ = 0.0F;
            break;
        case Phase::Sliding: {
            // A touch is seen by the next frame: every other frame the finger rests, so the ball's
            // place answers the last move before the next is measured.
            if (phaseFrames_ % 2 == 1) break;
            const float moved = ball->GetTransform().Position().x - result_.ballStart.x;
            // Signed, so a ball that went too far gives the opposite sign and the finger moves
            // back.
            const float remaining = script_.move - moved;
            if (std::abs(remaining) <= SlideTolerance || phaseFrames_ > MaxSlideFrames) {
                ::Engine::Input::EndTouch(fingerId, finger_);
                phase_ = Phase::Positioning;
                // Lifting the finger ends the slide, and the way back through Positioning starts a
                // separate touch for the pull.
                slideDone_ = true;
                break;
            }
            // Until the slide has begun the finger has to cross the sideways threshold; after it, a
            // pixel moves the ball by the roll gain over the screen width.
            const float width = static_cast<float>(::Engine::Screen::Width());
            const float gain = ball->gameplayParameters ? ball->gameplayParameters->ballRollMult : 1.3F;
            // Converts the remaining metres to pixels. On a screen 1000 pixels wide with a gain of
            // 1.3, a rest of 0.0052 m gives 0.0052 * 1000 / 1.3 = 4 pixels, while 0.13 m gives 100
            // and is cut to 8 below. Before the slide has begun, the full step is used to get past
            // the threshold.
            float step = ball->ballEngine->IsMovingX() ? remaining * width / gain : std::copysign(SwipeStepPixels, remaining);
            step = std::clamp(step, -SwipeStepPixels, SwipeStepPixels);
            finger_.x += step;
            ::Engine::Input::MoveTouch(fingerId, finger_);
            break;
        }
        case Phase::Pulling: {
            // The last step is shortened to hit the pull exactly: 20 pixels go as 8, 8 and 4. The
            // default 400 take 50 steps, and the next one finds nothing left and moves to Holding.
            // A pull of zero or less goes there at once.
            const float step = std::min(SwipeStepPixels, script_.pull - pulled_);
            if (step <= 0.0F) {
                phase_ = Phase::Holding;
                phaseFrames_ = 0;
                break;
            }
            pulled_ += step;
            finger_.y -= step;
            ::Engine::Input::MoveTouch(fingerId, finger_);
            break;
        }
        case Phase::Holding:
            // The test is strict, so with a hold of 20 the finger lifts on the twenty-first step
            // of this phase. AboutToRelease() is therefore true after the twentieth, one step
            // ahead.
            if (phaseFrames_ > script_.hold) {
                ::Engine::Input::EndTouch(fingerId, finger_);
                phase_ = Phase::Released;
                phaseFrames_ = 0;
            }
            break;
        case Phase::Released:
            // A pull too weak to throw returns the ball; the run reports it unthrown.
            if (!result_.thrown && phaseFrames_ > 2) {
                Report();
                return false;
            }
            break;
        case Phase::Rolling:
            // Both must be at rest: the ball can stop while pins still wobble, and pins can stand
            // still before the ball reaches them.
            if (ball->HasStopped() && pins_->HavePinsStopped()) {
                result_.settled = true;
                Report();
                return false;
            }
            break;
        case Phase::Done:
            return false;
    }
    // Guards every phase, not only the rolling. At the limit of 3600 the run is reported with
    // settled still false, which Describe words as still moving.
    if (++result_.frames >= MaxFrames) {
        Report();
        return false;
    }
    return true;
}

// Takes the final count from the pins as they are now, so it serves a settled throw, a pull that
// was too weak and a run cut off by the frame limit.
void ThrowRig::Report() {
    if (cpuStart_ >= 0.0) result_.cpuSeconds = ProcessorSeconds() - cpuStart_;
    result_.fallenPins = pins_->GetIndexesToCollect();
    // The set removes duplicates and sorts: standing pins of groups 10, 7 and 7 give 7 and 10, the
    // list that is then tested for a split.
    std::set<std::int32_t> groups;
    for (const auto& pin : pins_->GetPinsToStay()) groups.insert(pin->GroupIndex);
    result_.standingGroups.assign(groups.begin(), groups.end());
    result_.split = SplitLogic::IsSplitGroup(result_.standingGroups);
    finished_ = true;
    phase_ = Phase::Done;
}

// A failed run gives one line and a pull that was too weak gives two; the rest is written only for
// a real throw. The total number of pins is asked from the live controller, so call this while the
// rig still exists.
std::vector<std::string> ThrowRig::Describe() const {
    if (Failed()) return {"Throw: " + error_};
    std::vector<std::string> lines;
    lines.push_back(FormatWith("Throw: {0} ball from x {1:F3} m down {2}, slid {3:F3} m, pulled {4:F0} px, held {5} frames, seed {6}",
                               TypeName(script_.type), result_.ballStart.x, result_.arenaScene, result_.slid, pulled_,
                               script_.hold, script_.seed));
    if (!result_.thrown) {
        lines.push_back("Throw: the pull was too weak; the ball went back to its spot");
        return lines;
    }
    lines.push_back(FormatWith("Throw: power {0:F3}, over-power {1:F3}, angle {2:F3}, precision {3:F3}",
                               result_.powerFactor, result_.overPower, result_.angle, result_.precision));
    lines.push_back(std::string("Throw: level ") + ThrowLevelName(result_.level));
    std::string states;
    for (BallStates state : result_.ballStates) states += (states.empty() ? "" : ", ") + std::string(BallStateName(state));
    lines.push_back("Throw: ball states " + (states.empty() ? std::string("none") : states));
    lines.push_back(result_.settled ? FormatWith("Throw: pins at rest after {0} frames", result_.frames)
                                    : FormatWith("Throw: still moving after {0} frames; counted as it lies", result_.frames));
    lines.push_back(FormatWith("Throw: fallen pins {0} ({1} of {2})", JoinNumbers(result_.fallenPins),
                               result_.fallenPins.size(), pins_->GetAllPins().size()));
    lines.push_back("Throw: standing groups " + JoinNumbers(result_.standingGroups));
    lines.push_back(std::string("Throw: split ") + (result_.split ? "yes" : "no"));
    return lines;
}

}  // namespace Game
