/*
 * Boots the game to its main state, rolls one simulated ball into a standing rack and reports what
 * fell. Run drives the frame loop while the hook set by Attach calls Step; the first call that
 * finds the game ready does the whole roll inside that one frame. Roll builds the lane, the rack
 * and the ball, steps the physics itself and collects its text in lines_. Success and failure both
 * end with finished_ set, which stops Run's loop, and the lines are printed only after the
 * shut-down.
 */
#include "app/RackRun.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>

#include <glm/glm.hpp>

#include "app/BootTutorial.h"
#include "app/FrameworkRun.h"
#include "app/GameStart.h"
#include "app/MainStateWait.h"
#include "app/ReportText.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/context/MatchContext.h"
#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/SplitLogic.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace App {

namespace {

using Halvoran::Text::FormatWith;

// The pins' own templates under the pins' folder.
constexpr const char* PinName = "DefaultPin";
constexpr const char* SpecialPinName = "DefaultSpecialPin";
// The ball's own stop test: slower than this it has come to rest.
constexpr float BallStoppedSpeed = 0.01F;
// Past the end of the deck the ball is out of the pins' way.
constexpr float DeckEndZ = 19.2F;

// Writes error only when the load fails, so a message from an earlier load is never cleared by a
// later success.
std::shared_ptr<const Engine::ObjectTemplate> LoadTemplate(const std::string& path, std::string& error) {
    auto loaded = Engine::Templates::Load(path);
    if (!loaded) error = loaded.error;
    return loaded.value;
}

}  // namespace

int RackRun::Run(GameStart& start, Settings settings) {
    RackRun rack(settings);
    rack.Attach();
    for (;;) {
        // The frames the tutorial may keep the game busy are added to the start-up's own
        // allowance, because Ready() holds the roll back until the tutorial is over.
        for (int frame = 0; frame < MaxStartFrames + BootTutorial::BusyFrames() && !rack.Finished(); ++frame)
            if (!Engine::PlayerLoop::RunFrame()) break;
        if (rack.Finished() || !start.PatchMayHaveBrokenIt()) break;
        // The old hook is dropped before the second start, so it cannot call into a run that is
        // about to be replaced. The fresh object has no hook yet and needs its own Attach.
        rack.hook_.Reset();
        start.StartAgainWhenThePatchBrokeIt();
        rack = RackRun(settings);
        rack.Attach();
    }
    if (!rack.Finished()) rack.Fail("the game did not reach its main state");
    start.Session().Framework().ShutDown();
    Engine::PlayerLoop::Shutdown();
    // The lines are plain strings owned by the run, so they can still be read once the engine is
    // down.
    for (const auto& line : rack.Describe()) Engine::Console::WriteLine(line);
    return rack.Succeeded() ? 0 : 1;
}

void RackRun::Attach() {
    hook_ = Engine::PlayerLoop::SubscribeFrameHook(Engine::FramePhase::AfterLateUpdate, [this] { Step(); });
}

std::vector<std::string> RackRun::Describe() const { return lines_; }

void RackRun::Step() {
    // The game can need many frames to become ready; until then each call returns here and the
    // hook stays in place.
    if (finished_ || !Ready()) return;
    Roll();
    finished_ = true;
    hook_.Reset();
}

bool RackRun::Ready() const { return MainStateIsUp() && !BootTutorial::Busy(); }

// Ends the run as well as noting the reason, so Roll can leave with "return Fail(...)" at any
// point before its result is set.
void RackRun::Fail(std::string why) {
    lines_.push_back("Rack: " + why);
    finished_ = true;
    succeeded_ = false;
}

void RackRun::Roll() {
    const auto configs = Core::GetService<Game::GameplayConfigsProviderService>();
    const auto arenas = Core::GetService<::Services::ArenasManagementService>();
    const auto arena = arenas->GetArenaData(std::int32_t{0});
    if (!arena || !configs->GameplayParameters()) return Fail("the configuration names no first arena");
    const Game::PinsLayout layout = configs->GetPinLayoutData(Game::LayoutType::Default);
    if (layout.pins.empty()) return Fail("the configuration has no default pin layout");

    // The additive load keeps the game's own scenes in place. The lane's scene is the active one
    // only while the rack and the ball are built, and each early return in that stretch has to put
    // the previous scene back first.
    Engine::Scene* scene = Engine::SceneManager::LoadScene(arena->SceneName, Engine::LoadSceneMode::Additive);
    if (!scene) return Fail("the scene \"" + arena->SceneName + "\" of arena " + arena->ArenaId + " did not load");
    Engine::Scene& previous = Engine::SceneManager::GetActiveScene();
    Engine::SceneManager::SetActiveScene(*scene);

    const std::string& folder = configs->GameplayParameters()->PinsPath;
    const std::string& controllerPath = configs->GameplayParameters()->PinsControllerTemplate;
    std::string error;
    // Each load runs only if the one before it succeeded. A null specialTemplate therefore means
    // that some load in the chain failed, and error holds the message of the first that did.
    const auto controllerTemplate = LoadTemplate(controllerPath, error);
    const auto pinTemplate = controllerTemplate ? LoadTemplate(folder + PinName, error) : nullptr;
    const auto specialTemplate = pinTemplate ? LoadTemplate(folder + SpecialPinName, error) : nullptr;
    if (!specialTemplate) {
        Engine::SceneManager::SetActiveScene(previous);
        return Fail(error);
    }
    auto rackObject = Engine::Templates::Instantiate(*controllerTemplate);
    auto rack = rackObject->GetComponent<Game::PinsController>();
    Game::PinsController::PinList pins;
    for (const auto& info : layout.pins) {
        auto pin = Engine::Templates::Instantiate(info.specialPin ? *specialTemplate : *pinTemplate,
                                                  &rackObject->GetTransform());
        pins.push_back(pin->GetComponent<Game::PinBase>());
    }
    if (!rack || std::any_of(pins.begin(), pins.end(), [](const auto& pin) { return !pin; })) {
        Engine::SceneManager::SetActiveScene(previous);
        return Fail("the rack's templates carry no pins controller or pin");
    }

    // The rack reads the arena it stands in from a match context of this run's own, as it does
    // in a match; the match ends once the rack stands.
    auto* container = Dalvo::ProjectDIContainer::Instance();
    if (!container) {
        Engine::SceneManager::SetActiveScene(previous);
        return Fail("the project has no injection container");
    }
    {
        Game::MatchContext match(*container);
        auto holder = std::make_shared<Game::LoadedArenaDataHolder>();
        holder->Data = *arena;
        // The arena has to be registered before Initialize is handed the container, so that the
        // rack can find it there.
        match.Register(holder);
        rack->FeedPins(pins);
        rack->Initialize(match.Container(), match.Context());
        rack->PositionPins(layout);
    }

    auto ball = Engine::GameObject::Create("Ball");
    ball->SetLayer(Game::PhysicsLayers::Ball);
    // The centre is raised by one radius, so the ball's lowest point is at height 0.
    ball->GetTransform().SetPosition({settings_.ballX, BallRadius, 0.0F});
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(BallRadius);
    auto body = ball->AddComponent<Engine::Rigidbody>();
    body->SetMass(BallMass);
    // At the default 8 m/s the ball covers about 0.133 m in a step of 1/60 s, more than its radius
    // of 0.108 m. Continuous detection keeps it from passing a pin between two steps.
    body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
    body->SetVelocity({0.0F, 0.0F, settings_.ballSpeed});
    Engine::SceneManager::SetActiveScene(previous);

    // The ball first has to reach the rack: until it is past the deck or at rest the pins
    // standing still says nothing.
    int steps = 0;
    bool ballDone = false;
    while (steps < MaxRollSteps) {
        Engine::Physics::Simulate(StepSeconds);
        ++steps;
        const glm::vec3 at = ball->GetTransform().Position();
        // Once true it stays true, even if the ball is later pushed back or moves again. At a
        // steady 8 m/s the 19.2 m to the deck's end take about 2.4 s, or 144 steps.
        ballDone = ballDone || at.z > DeckEndZ || glm::length(body->Velocity()) < BallStoppedSpeed;
        if (ballDone && rack->HavePinsStopped()) break;
    }

    lines_.push_back(FormatWith("Rack: ball from x {0:F3} m at {1:F2} m/s down {2} (arena {3}), {4} pins on layout {5}",
                                settings_.ballX, settings_.ballSpeed, arena->SceneName, arena->ArenaId,
                                rack->GetAllPins().size(), Game::LayoutTypeName(layout.type)));
    // The pins may come to rest in the very last step allowed, which also leaves steps at the
    // limit, so the stop test is asked again to tell the two cases apart.
    if (steps >= MaxRollSteps && !(ballDone && rack->HavePinsStopped())) {
        lines_.push_back(FormatWith("Rack: still moving after {0} steps; counted as it lies", steps));
    } else {
        lines_.push_back(FormatWith("Rack: pins stopped after {0} steps of {1:F4} s", steps, StepSeconds));
    }
    const std::vector<int> fallen = rack->GetIndexesToCollect();
    // The set drops repeated group numbers and sorts them, so standing pins that share a group
    // count once in the split test.
    std::set<std::int32_t> groups;
    for (const auto& pin : rack->GetPinsToStay()) groups.insert(pin->GroupIndex);
    const std::vector<std::int32_t> standing(groups.begin(), groups.end());
    lines_.push_back(FormatWith("Rack: fallen pins {0} ({1} of {2})", JoinNumbers(fallen), fallen.size(),
                                rack->GetAllPins().size()));
    lines_.push_back(FormatWith("Rack: standing groups {0}", JoinNumbers(standing)));
    lines_.push_back(FormatWith("Rack: split {0}", Game::SplitLogic::IsSplitGroup(standing) ? "yes" : "no"));
    // A roll that ran out of steps also counts as a success, since its pins were read as they lay.
    succeeded_ = true;

    // The scene goes last, because the rack is still being asked for its pins up to this point.
    Engine::SceneManager::UnloadSceneAsync(*scene);
}

}  // namespace App
