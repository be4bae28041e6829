#include "backend/login/LoginTypes.h"

#include "backend/login/ILoginResult.h"
#include "backend/login/LoginResult.h"
#include "backend/login/PlayFabLoginService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Backend {

namespace {
constexpr const char* PlayFabLoginAssemblyName = "Halvoran.PlayFabLogin";
}

void RegisterBackendLoginTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    registry.Interface<GameBackend::ILoginResult>("Halvoran.GameBackend.ILoginResult", PlayFabLoginAssemblyName);
    registry.Class<PlayFab::LoginResult>("Halvoran.PlayFab.LoginResult", PlayFabLoginAssemblyName)
        .Implements<GameBackend::ILoginResult>();
    registry.Class<PlayFab::PlayFabLoginService>("Halvoran.PlayFab.PlayFabLoginService", PlayFabLoginAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Engine::IFrameHostService, Data::IDataService>());
}

}  // namespace Halvoran::Backend
