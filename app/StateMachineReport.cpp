/*
 * Records what the state machine and the project bus do during a run and describes it at the end.
 * Attach hooks the start-up, Watch follows the changes of state, and the entering of a game state
 * leads to ListenToProjectBus, so each stage subscribes to the next once its source exists. The
 * listeners fill the lists and counters; Describe joins these with what the services, scenes and
 * containers say at that moment. Attach therefore has to come before the start-up phase it hooks,
 * and Describe while the services still run.
 */
#include "app/StateMachineReport.h"

#include "framework/Core.h"
#include "framework/config/Config.h"
#include "framework/states/IStateService.h"
#include "framework/states/StatesConfigNode.h"
#include "base/text/Format.h"
#include "game/data/events/ProjectEvents.h"
#include "game/flow/StartableState.h"
#include "game/flow/cascade/ProjectSystemCascadeController.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/commands/CommandQueue.h"
#include "game/framework/injection/DIContainer.h"
#include "game/framework/loader/LoaderQueue.h"
#include "game/framework/loader/LoaderQueueEvents.h"
#include "game/framework/loader/LoaderStep.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SceneManager.h"

namespace App {

namespace {

using Halvoran::Text::FormatWith;

// The answer points into the node's own list, so the node has to outlive its use; Describe holds
// it to its end. Of several entries with one identifier the first counts.
const Halvoran::States::StateData* FindStateData(const Halvoran::States::StatesConfigNode* node,
                                                 const std::string& identifier) {
    if (!node) return nullptr;
    for (const auto& data : node->states)
        if (data.identifier == identifier) return &data;
    return nullptr;
}

std::string DescribeScene(const std::string& name) {
    const Engine::Scene* scene = Engine::SceneManager::GetSceneByName(name);
    if (!scene || !scene->IsLoaded()) return name + " (not loaded)";
    return name + (&Engine::SceneManager::GetActiveScene() == scene ? " (loaded, active)" : " (loaded)");
}

}  // namespace

// The hook captures this object, which must still be there when the start-up phase runs.
void StateMachineReport::Attach() {
    // After the framework's own hook, which may finish the start within the call.
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [this] {
        // The framework may have started before this hook or may still be starting. In the first
        // case its success event could already be past, so watching begins at once instead of
        // waiting for it.
        if (Core::IsInitialized())
            Watch();
        else
            started_ = Core::InitializationSucceeded().Subscribe([this] { Watch(); });
    });
}

// The machine starts switching to the initial state when the framework has started, and a
// switch takes frames: watching from then on sees every state entered.
void StateMachineReport::Watch() {
    // Without a state service nothing is subscribed, and the list of entered states stays empty.
    const auto states = Core::States();
    if (!states) return;
    stateChanged_ = states->ActiveStateChanged().Subscribe(
        [this](const Halvoran::States::StatePtr&, const Halvoran::States::StatePtr& next) {
            // Only game states are listed. The cast also gives null for a change to no state,
            // which ends here as well.
            auto* state = dynamic_cast<Game::StartableState*>(next.get());
            if (!state) return;
            // Written down at the change itself, so a state whose entering has not finished when
            // the run ends is still in the list.
            entered_.push_back(next->Identifier());
            // The state brings the project cascade up as it is entered, which comes after this.
            stateEntered_ = state->Entered().Subscribe([this](const Halvoran::States::StatePtr&) { ListenToProjectBus(); });
        });
}

// Called for each game state that reports itself entered. While there is no bus it leaves without
// a trace and the next state tries again; once the first listener is held, further calls do
// nothing, so no step is counted twice.
void StateMachineReport::ListenToProjectBus() {
    Dalvo::IEventBus* bus = Dalvo::EventBusSingleton<Dalvo::ProjectEventBus>::Instance();
    if (loaderStepListener_ || !bus) return;
    loaderStepListener_ = bus->Subscribe<Dalvo::LoaderStepInProgressChangedEvent>(
        Dalvo::ListenerKey{this, "StateMachineReport.LoaderStep"},
        [this](const std::shared_ptr<Dalvo::LoaderStepInProgressChangedEvent>& event) {
            // An event may carry no step; it adds nothing to the list.
            if (event->Step) loaderSteps_.push_back(event->Step->GetDescription());
        });
    saveRequestListener_ = bus->Subscribe<Game::DataSaveAllRequestEvent>(
        Dalvo::ListenerKey{this, "StateMachineReport.SaveRequest"},
        [this](const std::shared_ptr<Game::DataSaveAllRequestEvent>& event) {
            ++saveRequests_;
            // Forced requests are counted in both numbers: three requests with one forced read "3
            // (1 forced)".
            if (event->Force) ++forcedSaveRequests_;
        });
}

std::vector<std::string> StateMachineReport::DescribeProjectCascade() const {
    // The cascade data is dereferenced below without a test of its own, so this one has to come
    // first.
    const auto* controller = Game::ProjectSystemCascadeController::Instance();
    if (!controller || !controller->IsInitialized()) return {"Project cascade: not running"};
    const Dalvo::SystemsCascadeData& cascade = *controller->CascadeData();
    std::vector<std::string> lines;
    lines.push_back(FormatWith("Project cascade: initialized; {0} initialize, {1} execute, {2} tear-down systems",
                               cascade.InitializeSystems.size(), cascade.ExecuteSystems.size(),
                               cascade.TearDownSystems.size()));
    std::string steps;
    for (const auto& step : loaderSteps_) steps += (steps.empty() ? "" : ", ") + step;
    std::string queues;
    // The queues are looked up without being created: one the container does not hold is left out
    // of the line.
    if (auto* container = Dalvo::DIContainerSingleton<Dalvo::ProjectDIContainer>::Instance()) {
        if (auto loader = container->GetReference<Dalvo::LoaderQueue>())
            queues += loader->IsStarted() ? "loader queue running" : "loader queue idle";
        if (auto commands = container->GetReference<Dalvo::CommandQueue>())
            queues += FormatWith(", command queue {0}{1}", commands->IsOpened() ? "open" : "closed",
                                 commands->IsEmpty() ? " and empty" : "");
    }
    lines.push_back(FormatWith("Loader steps run: {0}; {1}", steps.empty() ? std::string("none") : steps,
                               queues.empty() ? std::string("no queues registered") : queues));
    lines.push_back(FormatWith("Save requests on the project bus: {0} ({1} forced)", saveRequests_,
                               forcedSaveRequests_));
    return lines;
}

std::vector<std::string> StateMachineReport::Describe() const {
    auto states = Core::States();
    if (!states || !states->IsStarted()) return {"State machine: not running"};

    // Stays null without a configuration. The initial state's line is then left out and no state
    // data is found below.
    std::shared_ptr<Halvoran::States::StatesConfigNode> node;
    if (auto config = Core::Config())
        node = config->GetDeserializedPropertyTree<Halvoran::States::StatesConfigNode>(
            Halvoran::States::StatesConfigNode::ConfigKey);
    std::vector<std::string> lines;
    if (node)
        lines.push_back(FormatWith("Initial state configured: {0}",
                                   node->initialState.empty() ? std::string("none") : node->initialState));
    std::string entered;
    for (const auto& identifier : entered_) entered += (entered.empty() ? "" : ", ") + identifier;
    lines.push_back(FormatWith("States entered: {0}", entered.empty() ? std::string("none") : entered));
    const auto& active = states->Active();
    const std::string identifier = active ? active->Identifier() : std::string("none");
    // In the middle of a switch the scenes and the cascade may be half changed, so the report
    // stops at the state's name.
    if (states->IsSwitchingState()) {
        lines.push_back(FormatWith("State: {0}, still switching when the run ended", identifier));
        return lines;
    }
    const auto* data = FindStateData(node.get(), identifier);
    // A state the configuration does not list has no data and is called internal; its scenes then
    // read "none".
    lines.push_back(FormatWith("State: {0} ({1})", identifier, data ? data->type : std::string("internal state")));
    std::string scenes;
    if (data)
        for (const auto& scene : data->scenes) scenes += (scenes.empty() ? "" : ", ") + DescribeScene(scene);
    lines.push_back(FormatWith("State scenes: {0}", scenes.empty() ? std::string("none") : scenes));
    lines.push_back(FormatWith("Active scene: {0}", Engine::SceneManager::GetActiveScene().Name()));
    // The temporary list lives as long as the loop, so its lines can be moved out.
    for (auto& line : DescribeProjectCascade()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace App
