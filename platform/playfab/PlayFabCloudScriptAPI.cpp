#include "platform/playfab/PlayFabCloudScriptAPI.h"

#include <utility>

#include "platform/playfab/wire/WireClient.h"

namespace PlayFab {

void PlayFabCloudScriptAPI::ExecuteFunction(CloudScriptModels::ExecuteFunctionRequest request,
                                            ResultCallback<CloudScriptModels::ExecuteFunctionResult> onSuccess,
                                            ErrorCallback onError) {
    // The title's side is Server::SqliteTitleStore::ExecuteFunction, reached over the wire.
    Wire::WireClient::Call<CloudScriptModels::ExecuteFunctionResult>(
        "ExecuteFunction", "/CloudScript/ExecuteFunction", Wire::SessionHeader::Entity, request,
        request.AuthenticationContext, std::move(onSuccess), std::move(onError));
}

}  // namespace PlayFab
