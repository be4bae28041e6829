/*
 * Adds the concrete login controllers to the type registry, each under its full name and with the
 * class it extends. PlayFabLoginController appears here only as a base; RegisterBackendLoginTypes
 * registers it just before it calls this.
 */
#include "backend/login/LoginControllerTypes.h"

#include "backend/login/BaseGameServicesPlayFabLoginController.h"
#include "backend/login/DeviceIdPlayFabLoginController.h"
#include "backend/login/GameServicesPlayFabLoginController.h"
#include "backend/login/PlayFabLoginController.h"

namespace Halvoran::Backend {

namespace {
// The same text as PlayFabLoginAssemblyName in LoginTypes.cpp, so that both lists register under
// one assembly name; change the two together.
constexpr const char* ControllersAssemblyName = "Halvoran.PlayFabLogin";
}

void RegisterLoginControllerTypes(Reflection::TypeRegistry& registry) {
    registry.Class<PlayFab::DeviceIdPlayFabLoginController>("Halvoran.PlayFab.DeviceIdPlayFabLoginController",
                                                            ControllersAssemblyName)
        .Base<PlayFab::PlayFabLoginController>();
    registry.Class<PlayFab::BaseGameServicesPlayFabLoginController>(
                "Halvoran.PlayFab.BaseGameServicesPlayFabLoginController", ControllersAssemblyName)
        .Base<PlayFab::PlayFabLoginController>();
    registry.Class<PlayFab::GameServicesPlayFabLoginController>(
                "Halvoran.PlayFab.GameServicesPlayFabLoginController", ControllersAssemblyName)
        .Base<PlayFab::BaseGameServicesPlayFabLoginController>();
}

}  // namespace Halvoran::Backend
