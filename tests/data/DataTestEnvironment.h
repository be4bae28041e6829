#pragma once

#include <memory>
#include <utility>

#include "backend/login/PlayFabLoginService.h"
#include "data/playfab/PlayFabDataService.h"
#include "data/playfab/PlayFabLoginDataProvider.h"
#include "data/service/DataService.h"
#include "framework/framehost/IFrameHostService.h"

namespace DataTests {

// The data service's collaborators as a test gives them: the frame host the test runs, or none
// when the test saves by hand and never pauses.
inline Halvoran::Data::DataService::Environment MakeDataEnvironment(
    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost = nullptr) {
    return {.frameHost = std::move(frameHost)};
}

// The PlayFab providers' services as a test gives them: fixed for the provider's life, the data
// service none for the providers that keep no file.
inline Halvoran::PlayFab::PlayFabLoginDataProvider::Environment MakePlayFabProviderEnvironment(
    std::shared_ptr<Halvoran::PlayFab::PlayFabLoginService> login,
    std::shared_ptr<Halvoran::PlayFab::PlayFabDataService> dataService = nullptr) {
    return {.loginService = [login = std::move(login)] { return login; },
            .dataService = [dataService = std::move(dataService)] { return dataService; }};
}

}  // namespace DataTests
