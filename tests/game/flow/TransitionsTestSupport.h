#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/utility/ReflectionUtility.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/flow/transitions/ProjectTransitionSystems.h"
#include "game/flow/transitions/TransitionRecipeSlots.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/commands/CommandQueue.h"
#include "game/framework/injection/DIContainer.h"
#include "game/framework/loader/LoaderQueue.h"
#include "game/framework/loader/LoaderStep.h"
#include "game/match/MatchTypes.h"
#include "game/simulation/SceneTypesSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"

namespace FlowTests {

// A stand-in for the steps of the background scenes and the match objects: the recipes only
// need to know where they go.
class SlotStep final : public Dalvo::LoaderStep {
public:
    explicit SlotStep(std::string slotName) : LoaderStep(nullptr), name(std::move(slotName)) {}
    bool IsReady() override { return true; }
    float GetProgress() override { return 1.0F; }
    std::string GetDescription() override { return name; }
    void PerformStep() override {}
    std::string name;
};

inline Game::TransitionRecipeSlots::StepFactory Slot(const std::string& name) {
    return [name](Dalvo::IDIContainer*, Dalvo::IEventBus*) { return std::make_shared<SlotStep>(name); };
}

// The project's global context as the transitions find it (bus storing every event, its
// collector, both queues, the session data) and the transitions' two handlers on it, with the
// other helpers' slots filled by stand-ins. Shared by the recipes' tests and their benchmark.
class TransitionsContext {
public:
    void Open() {
        OpenContext();
        StartSystems();
    }

    // The context alone, for a test that registers more in it before the handlers look.
    void OpenContext() {
        SimulationTests::StartSceneEngine();
        static const bool registered = [] {
            Game::RegisterMatchTypes(Halvoran::Utility::ReflectionUtility::Registry());
            return true;
        }();
        (void)registered;
        project = Engine::GameObject::Create("Project");
        container = project->AddComponent<Dalvo::ProjectDIContainer>().Get();
        bus = project->AddComponent<Dalvo::ProjectEventBus>().Get();
        container->Initialize();
        bus->Initialize();
        bus->SetStoreAllEventsInCollector(true);
        container->Register(std::static_pointer_cast<Dalvo::ProjectEventBus>(bus->shared_from_this()));
        container->Register(bus->CollectorReference());
        loaderQueue = std::make_shared<Dalvo::LoaderQueue>(bus);
        commandQueue = std::make_shared<Dalvo::CommandQueue>(bus);
        session = std::make_shared<Game::ProjectSessionData>();
        container->Register(loaderQueue);
        container->Register(commandQueue);
        container->Register(session);
        commandQueue->SetIsOpened(true);
    }

    void StartSystems() {
        Game::TransitionRecipeSlots slots{.reloadBackground = Slot("reloadBackground"),
                                          .loadGameControllers = Slot("loadGameControllers"),
                                          .checkSceneDownloaded = Slot("checkSceneDownloaded"),
                                          .prepareMenuBackground = Slot("prepareMenuBackground")};
        systems = std::make_unique<Game::ProjectTransitionSystems>(bus, container, slots);
        for (const auto& system : systems->InitializeSystems) system->Initialize();
    }

    void Close() {
        systems.reset();
        loaderQueue->Steps.clear();
        bus->Deinitialize();
        Engine::PlayerLoop::Reset();
    }

    // One pass of the transitions' handlers.
    void Pass() {
        for (const auto& system : systems->ExecuteSystems) system->Execute();
    }

    std::shared_ptr<Game::StartGameRequestEvent> Start(
        Game::GameModeNames mode = Game::GameModeNames::Practice) {
        auto request = std::make_shared<Game::StartGameRequestEvent>();
        request->gameModeName = mode;
        bus->Fire(request);
        return request;
    }

    Engine::Ref<Engine::GameObject> project;
    Dalvo::ProjectDIContainer* container = nullptr;
    Dalvo::ProjectEventBus* bus = nullptr;
    std::shared_ptr<Dalvo::LoaderQueue> loaderQueue;
    std::shared_ptr<Dalvo::CommandQueue> commandQueue;
    std::shared_ptr<Game::ProjectSessionData> session;
    std::unique_ptr<Game::ProjectTransitionSystems> systems;
};

}  // namespace FlowTests
