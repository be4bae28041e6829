#include "game/flow/StartableState.h"

#include <utility>

#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "game/data/events/ProjectEvents.h"
#include "game/flow/cascade/ProjectSystemCascadeController.h"
#include "game/framework/bus/IEventBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Game {

namespace {

// The cascade built last. Its controller registers itself as the instance only when its object
// starts, a frame later, so a second state entered in the same frame asks this one; it tests
// false once that object is gone.
::Engine::Ref<ProjectSystemCascadeController>& BuiltCascade() {
    static ::Engine::Ref<ProjectSystemCascadeController> built;
    return built;
}

// The cascade is initialized at once, so the announcement below already reaches its systems.
void CreateProjectCascade() {
    const auto loaded = ::Engine::Templates::Load(ProjectSystemCascadeController::TemplatePath);
    if (!loaded) {
        Halvoran::Log::Error(loaded.error);
        return;
    }
    const auto object = ::Engine::Templates::Instantiate(*loaded.value);
    ::Engine::Ref<ProjectSystemCascadeController> controller;
    if (object) controller = object->GetComponent<ProjectSystemCascadeController>();
    if (!controller) {
        Halvoran::Log::ErrorFormat("The template '{0}' carries no ProjectSystemCascadeController.",
                                   ProjectSystemCascadeController::TemplatePath);
        return;
    }
    BuiltCascade() = controller;
    controller->Initialize();
}

}  // namespace

StartableState::StartableState(Environment environment) : environment_(std::move(environment)) {}

std::shared_ptr<Halvoran::UI::IUIService> StartableState::UI() const {
    return environment_.uiService ? environment_.uiService() : nullptr;
}

void StartableState::OnEntered(std::shared_ptr<Halvoran::States::State> previousState) {
    State::OnEntered(std::move(previousState));
    StartRoutine();
}

void StartableState::StartRoutine() {
    if (!ProjectSystemCascadeController::Instance() && !BuiltCascade()) CreateProjectCascade();
    if (auto* bus = environment_.projectBus ? environment_.projectBus() : nullptr)
        bus->Fire(std::make_shared<StateLoadedEvent>(Identifier()));
}

bool StartableState::IsLoadingWindowFocused() const {
    const auto ui = UI();
    if (!ui) return false;
    return std::dynamic_pointer_cast<Halvoran::UI::ILoadingWindow>(ui->GetCurrentFocusedWindow()) != nullptr;
}

}  // namespace Game
