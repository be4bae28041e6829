#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "game/flow/cascade/ProjectServices.h"
#include "game/flow/cascade/ProjectSystemCascadeData.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/SystemsCascadeData.h"
#include "game/framework/systems/SystemsCascadeSingleton.h"

namespace Game {

// The application-wide cascade: built when the first application state is entered and run
// until the application ends, in the menu and in matches alike. Its object carries the project
// bus and the project container (on itself or its children), which it brings up before its
// systems and takes down after them.
class ProjectSystemCascadeController final : public Dalvo::SystemsCascadeSingleton<ProjectSystemCascadeController> {
public:
    // The built-in template of the cascade's object.
    static constexpr const char* TemplatePath = "ProjectSystemCascade";

    ProjectSystemCascadeController() = default;

    // The hooks of the systems that take them, read when the cascade is built.
    void SetEnvironment(ProjectSystemCascadeData::Environment environment) { environment_ = std::move(environment); }
    // The services bound in the project's context in place of those of Core (a tool's or a
    // test's own); set before Initialize.
    void SetServices(ProjectServices services) { services_ = std::move(services); }

    // Initializes the container and then the bus found on this object or its children, registers
    // the bus, its collector and the project's services in the global context, then builds and
    // initializes the systems.
    void Initialize() override;
    // Asks for the objects of the bus and container instances to be destroyed at the end of the
    // frame, so the tear-down systems still reach both, then tears the systems down.
    void Deinitialize() override;

protected:
    std::unique_ptr<Dalvo::SystemsCascadeData> CreateSystems(Dalvo::IEventBus* eventBus,
                                                             Dalvo::IDIContainer* diContainer) override;
    Dalvo::IEventBus* GetEventBus() override;
    Dalvo::IDIContainer* GetDiContainer() override;

private:
    ProjectSystemCascadeData::Environment environment_;
    std::optional<ProjectServices> services_;
};

}  // namespace Game
