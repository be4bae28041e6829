#include "backend/login/DeviceIdPlayFabLoginController.h"

#include <utility>

#include "platform/engine/SystemInfo.h"
#include "platform/playfab/PlayFabClientAPI.h"

namespace Halvoran::PlayFab {

namespace ClientModels = ::PlayFab::ClientModels;
using ::PlayFab::PlayFabClientAPI;

GameBackend::BackendLoginType DeviceIdPlayFabLoginController::ControllerBackendLoginType() const {
    return GameBackend::BackendLoginType::AndroidDeviceId;
}

std::string DeviceIdPlayFabLoginController::PlatformUserId() const { return ::Engine::SystemInfo::DeviceUniqueIdentifier(); }

ClientModels::LoginIdentityProvider DeviceIdPlayFabLoginController::LoginIdentityProvider() const {
    return ClientModels::LoginIdentityProvider::AndroidDevice;
}

void DeviceIdPlayFabLoginController::Login(AuthenticationContextPtr customAuthenticationContext,
                                           LoginResultCallback resultCallback, ErrorCallback errorCallback) {
    ClientModels::LoginWithAndroidDeviceIDRequest request;
    request.AuthenticationContext = std::move(customAuthenticationContext);
    request.AndroidDeviceId = ::Engine::SystemInfo::DeviceUniqueIdentifier();
    request.AndroidDevice = ::Engine::SystemInfo::DeviceModel();
    request.CreateAccount = true;
    request.InfoRequestParameters = GetPlayerCombinedInfoRequestParams();
    PlayFabClientAPI::LoginWithAndroidDeviceID(std::move(request), std::move(resultCallback), std::move(errorCallback));
}

void DeviceIdPlayFabLoginController::Link(bool force, LinkResultCallback resultCallback, ErrorCallback errorCallback) {
    ClientModels::LinkAndroidDeviceIDRequest request;
    request.AndroidDeviceId = ::Engine::SystemInfo::DeviceUniqueIdentifier();
    request.ForceLink = force;
    PlayFabClientAPI::LinkAndroidDeviceID(
        std::move(request),
        [resultCallback = std::move(resultCallback)](const ClientModels::LinkAndroidDeviceIDResult&) {
            if (resultCallback) resultCallback();
        },
        std::move(errorCallback));
}

void DeviceIdPlayFabLoginController::Unlink(LinkResultCallback resultCallback, ErrorCallback errorCallback) {
    ClientModels::UnlinkAndroidDeviceIDRequest request;
    request.AndroidDeviceId = ::Engine::SystemInfo::DeviceUniqueIdentifier();
    PlayFabClientAPI::UnlinkAndroidDeviceID(
        std::move(request),
        [resultCallback = std::move(resultCallback)](const ClientModels::UnlinkAndroidDeviceIDResult&) {
            if (resultCallback) resultCallback();
        },
        std::move(errorCallback));
}

std::string DeviceIdPlayFabLoginController::GetIsLinkedPropertyKey() const {
    return LinkedPropertyKeyPrefix + ::Engine::SystemInfo::DeviceUniqueIdentifier();
}

}  // namespace Halvoran::PlayFab
