#pragma once

#include "platform/playfab/PlayFabAuthenticationContext.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "server/api/CloudScriptModels.h"

namespace PlayFab {

// The cloud-script API: runs one of the title's functions for the logged-in player of the
// request's context. The answer arrives later on the main thread (see LocalTitle), through
// exactly one of the two callbacks; either may be empty.
class PlayFabCloudScriptAPI {
public:
    static void ExecuteFunction(CloudScriptModels::ExecuteFunctionRequest request,
                                ResultCallback<CloudScriptModels::ExecuteFunctionResult> onSuccess,
                                ErrorCallback onError);
};

}  // namespace PlayFab
