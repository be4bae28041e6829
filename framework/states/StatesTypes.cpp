/*
 * Describes the state machine to the framework's registries, so that its types can be found by
 * name and its service can be built. Types are registered with their bases and interfaces, and the
 * service also gets a factory that connects it to Core. The commands go into a registry of their
 * own through a separate function.
 */
#include "framework/states/StatesTypes.h"

#include <memory>
#include <utility>

#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeExtension.h"
#include "framework/events/CommandMethodRegistry.h"
#include "framework/events/EventMethodAttribute.h"
#include "framework/events/EventParameterComponent.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/FrameworkTypes.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/states/State.h"
#include "framework/states/StateCommands.h"
#include "framework/states/StateService.h"
#include "framework/states/StatesConfigNode.h"
#include "framework/states/StatesConfigNodeExtension.h"
#include "framework/Core.h"
#include "framework/config/Config.h"
#include "framework/facade/ui/IUIService.h"

namespace Halvoran::States {

// The names given here are data, not just labels: the configuration names state classes by full
// name, and EnterSubstateOfType turns a type's full name into a key. Renaming one has to be
// matched in the configurations that use it.
void RegisterStateTypes(Reflection::TypeRegistry& registry) {
    registry.Interface<IState>("Halvoran.States.IState", FrameworkAssemblyName);
    registry.Interface<ISubState>("Halvoran.States.ISubState", FrameworkAssemblyName).Implements<IState>();
    registry.Class<State>("Halvoran.States.State", FrameworkAssemblyName).Implements<IState>();
    // Both relations are needed: the service handles a substate as a State while loading it and
    // passes it as an ISubState to its events.
    registry.Class<SubState>("Halvoran.States.SubState", FrameworkAssemblyName).Base<State>().Implements<ISubState>();
    registry.Class<CoreInitState>("Halvoran.States.CoreInitState", FrameworkAssemblyName).Base<State>();
    registry.Class<CoreIdleState>("Halvoran.States.CoreIdleState", FrameworkAssemblyName).Base<State>();
    registry.Class<CoreTransitionState>("Halvoran.States.CoreTransitionState", FrameworkAssemblyName).Base<State>();

    registry.Class<Internal::PreloadedSubstateInfo>("Halvoran.States.Internal.PreloadedSubstateInfo",
                                                    FrameworkAssemblyName);
    registry.Class<StateData>("Halvoran.States.StateData", FrameworkAssemblyName);
    registry.Class<SubStateData>("Halvoran.States.SubStateData", FrameworkAssemblyName);
    registry.Class<StatesConfigNode>("Halvoran.States.StatesConfigNode", FrameworkAssemblyName)
        .Base<Config::ConfigNode>();
    registry.Class<StatesConfigNodeExtension>("Halvoran.States.StatesConfigNodeExtension", FrameworkAssemblyName)
        .Base<Config::ConfigNodeExtension>();
    registry.Class<StateParam>("Halvoran.States.StateParam", FrameworkAssemblyName)
        .Base<Events::EventParameterComponent>();
    registry.Class<SubStateParam>("Halvoran.States.SubStateParam", FrameworkAssemblyName)
        .Base<Events::EventParameterComponent>();
    registry.Class<StateCommands>("Halvoran.States.StateCommands", FrameworkAssemblyName);

    registry.Interface<DefaultStateModule>("Halvoran.States.DefaultStateModule", FrameworkAssemblyName);
    registry.Class<StateService>("Halvoran.States.StateService", FrameworkAssemblyName)
        .Base<AsyncCoreService>()
        .Implements<IStateService>()
        .Implements<DefaultStateModule>()
        .Factory([] {
            // The service reaches the outside through these functions instead of calling Core
            // itself for them, so it can be built with other sources. Each one asks Core when it
            // is called, not when the service is made.
            StateService::Environment environment;
            environment.config = []() -> std::shared_ptr<StatesConfigNode> {
                // Null as long as Core has no configuration, so the caller has to be ready for a
                // missing node.
                const auto config = Core::Config();
                return config ? config->GetDeserializedPropertyTree<StatesConfigNode>(StatesConfigNode::ConfigKey) : nullptr;
            };
            // Returns a reference and not a copy, because the service passes this very scene to
            // the scene manager as the active one.
            environment.frameworkScene = []() -> ::Engine::Scene& { return Core::Scene(); };
            // Looked up on each call, so a UI service that appears after this service was created
            // is still found; TryFreeMemory checks the result for null.
            environment.uiService = [] { return Core::GetService<UI::IUIService>(); };
            return std::make_shared<StateService>(std::move(environment));
        })
        .Mark<Initialization::RequiredServicesAttribute>()
        .Mark<Initialization::InitializeAfterServicesAttribute>(
            std::vector<std::string>{"Halvoran.Logging.ILoggerConfiguratorService"});
}

void RegisterStateCommands(Events::CommandMethodRegistry& registry) {
    // The strings are the names the commands are registered under, separate from the C++ names.
    // Each Mark follows the Static it belongs to, so a new command needs its own pair.
    registry.Class<StateCommands>()
        .Static("SwitchState", &StateCommands::SwitchState)
        .Mark<Events::EventMethodAttribute>()
        .Static("EnterSubstate", &StateCommands::EnterSubstate)
        .Mark<Events::EventMethodAttribute>();
}

}  // namespace Halvoran::States
