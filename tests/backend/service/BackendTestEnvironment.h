#pragma once

#include <memory>

#include "backend/login/IGameBackendLoginService.h"
#include "backend/service/PlayFabBackendService.h"
#include "framework/facade/ui/IUIService.h"
#include "signin/IGameServicesService.h"

namespace BackendServiceTests {

// The service's environment with no collaborator at all: every service is none, a restart does
// nothing and the framework runs. A test or benchmark sets the ones it gives.
inline Halvoran::GameBackend::PlayFabBackendService::Environment MakeBackendEnvironment() {
    Halvoran::GameBackend::PlayFabBackendService::Environment environment;
    environment.loginService = [] { return std::shared_ptr<Halvoran::GameBackend::IGameBackendLoginService>(); };
    environment.gameServicesService = [] { return std::shared_ptr<Halvoran::GameServices::IGameServicesService>(); };
    environment.localizationService = [] { return std::shared_ptr<Halvoran::Localization::ILocalizationService>(); };
    environment.uiService = [] { return std::shared_ptr<Halvoran::UI::IUIService>(); };
    environment.restartCore = [] {};
    environment.isCoreRunning = [] { return true; };
    return environment;
}

}  // namespace BackendServiceTests
