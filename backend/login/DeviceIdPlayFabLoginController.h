#pragma once

#include <string>

#include "backend/login/PlayFabLoginController.h"

namespace Halvoran::PlayFab {

// Logs in to PlayFab with the Android device id: the anonymous controller, which needs no
// platform account and is always available.
class DeviceIdPlayFabLoginController : public PlayFabLoginController {
public:
    static constexpr const char* LinkedPropertyKeyPrefix = "playFabIsLinked_android_";

    using PlayFabLoginController::PlayFabLoginController;
    // The requests of the base stay callable beside the PlayFab step overridden here.
    using PlayFabLoginController::Login;

    GameBackend::BackendLoginType ControllerBackendLoginType() const override;
    // The device's unique identifier.
    std::string PlatformUserId() const override;
    ::PlayFab::ClientModels::LoginIdentityProvider LoginIdentityProvider() const override;
    bool IsAvailableToUse() const override { return true; }
    void Login(AuthenticationContextPtr customAuthenticationContext, LoginResultCallback resultCallback,
               ErrorCallback errorCallback) override;
    void Link(bool force, LinkResultCallback resultCallback, ErrorCallback errorCallback) override;
    void Unlink(LinkResultCallback resultCallback, ErrorCallback errorCallback) override;
    std::string GetIsLinkedPropertyKey() const override;
};

}  // namespace Halvoran::PlayFab
