/*
 * Wraps PlayFab's display-name and avatar calls in the one function shape that the user-data
 * module stores, so that its update logic needs no PlayFab request types and can run on other
 * functions. Neither wrapper keeps state; the handlers travel with the request.
 */
#include <utility>

#include "backend/userdata/PlayFabUserDataService.h"
#include "platform/playfab/PlayFabClientAPI.h"

// PlayFab's client calls behind the user-data module's two updates.

namespace Halvoran::GameBackend {

PlayFabUserDataService::UpdateProfileValue PlayFabUserDataService::PlayFabUpdateDisplayName() {
    return [](const std::string& value, std::function<void()> onSuccess, CloudFunctions::ErrorHandler onError) {
        ::PlayFab::ClientModels::UpdateUserTitleDisplayNameRequest request;
        request.DisplayName = value;
        ::PlayFab::PlayFabClientAPI::UpdateUserTitleDisplayName(
            std::move(request),
            [onSuccess = std::move(onSuccess)](const ::PlayFab::ClientModels::UpdateUserTitleDisplayNameResult&) {
                // The result's content is dropped: the module stores the value it sent, not one
                // read back from the answer.
                if (onSuccess) onSuccess();
            },
            std::move(onError));
    };
}

PlayFabUserDataService::UpdateProfileValue PlayFabUserDataService::PlayFabUpdateAvatarUrl() {
    return [](const std::string& value, std::function<void()> onSuccess, CloudFunctions::ErrorHandler onError) {
        ::PlayFab::ClientModels::UpdateAvatarUrlRequest request;
        // The avatar id goes out as the image URL unchanged, and login reads it back from
        // AvatarUrl the same way.
        request.ImageUrl = value;
        ::PlayFab::PlayFabClientAPI::UpdateAvatarUrl(
            std::move(request),
            [onSuccess = std::move(onSuccess)](const ::PlayFab::ClientModels::UpdateAvatarUrlResult&) {
                if (onSuccess) onSuccess();
            },
            std::move(onError));
    };
}

}  // namespace Halvoran::GameBackend
