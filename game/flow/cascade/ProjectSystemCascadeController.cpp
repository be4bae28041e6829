/*
 * Brings the project's global context up before its systems and asks for its removal when they
 * end. Initialize works in a strict order: container, bus, registrations, then the base class, so
 * that every binding is in place by the time the systems look their services up. After the first
 * two steps the bus and container are reached through their singletons, which GetEventBus and
 * GetDiContainer wrap. A missing component is logged and the steps that need it are skipped, but
 * the base initialization still runs.
 */
#include "game/flow/cascade/ProjectSystemCascadeController.h"

#include "framework/logging/Log.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game {

namespace {

// The container holds the component the way the engine does, so it never outlives its memory.
template <typename T>
std::shared_ptr<T> Shared(T& component) {
    // Joins the ownership the engine already has instead of starting a second reference count,
    // which would delete the component twice. The component must therefore already be held by a
    // shared pointer.
    return std::static_pointer_cast<T>(component.shared_from_this());
}

}  // namespace

void ProjectSystemCascadeController::Initialize() {
    if (IsInitialized()) return;
    const auto& object = GetGameObject();
    if (auto container = object.GetComponentInChildren<Dalvo::ProjectDIContainer>()) {
        container->Initialize();
    } else {
        Halvoran::Log::Error("ProjectSystemCascadeController: its object carries no ProjectDIContainer.");
    }
    if (auto bus = object.GetComponentInChildren<Dalvo::ProjectEventBus>()) {
        bus->Initialize();
    } else {
        Halvoran::Log::Error("ProjectSystemCascadeController: its object carries no ProjectEventBus.");
    }

    if (auto* container = GetDiContainer()) {
        // The cast recovers the concrete bus, which the registration under its own type and the
        // collector's reference both need.
        if (auto* projectBus = dynamic_cast<Dalvo::ProjectEventBus*>(GetEventBus())) {
            container->Register(Shared(*projectBus));
            // A match's members take the bus they talk on by its interface, from the match's
            // context or, as here, from the global one.
            container->Register(std::static_pointer_cast<Dalvo::IEventBus>(Shared(*projectBus)));
            container->Register(projectBus->CollectorReference());
        }
        (services_ ? *services_ : ProjectServices::FromCore()).BindTo(*container);
    }
    SystemsCascadeSingleton::Initialize();
}

void ProjectSystemCascadeController::Deinitialize() {
    if (!IsInitialized()) return;
    if (auto* bus = dynamic_cast<Dalvo::ProjectEventBus*>(GetEventBus()))
        ::Engine::Object::Destroy(&bus->GetGameObject());
    if (auto* container = dynamic_cast<Dalvo::ProjectDIContainer*>(GetDiContainer()))
        ::Engine::Object::Destroy(&container->GetGameObject());
    SystemsCascadeSingleton::Deinitialize();
}

std::unique_ptr<Dalvo::SystemsCascadeData> ProjectSystemCascadeController::CreateSystems(
    Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer) {
    // Hands over a copy of the environment, so the controller keeps its own hooks.
    return std::make_unique<ProjectSystemCascadeData>(eventBus, diContainer, environment_);
}

Dalvo::IEventBus* ProjectSystemCascadeController::GetEventBus() {
    return Dalvo::EventBusSingleton<Dalvo::ProjectEventBus>::Instance();
}

Dalvo::IDIContainer* ProjectSystemCascadeController::GetDiContainer() {
    return Dalvo::DIContainerSingleton<Dalvo::ProjectDIContainer>::Instance();
}

}  // namespace Game
