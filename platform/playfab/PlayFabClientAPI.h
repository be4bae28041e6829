#pragma once

#include <functional>

#include "platform/playfab/ClientModels.h"
#include "platform/playfab/PlayFabError.h"

namespace PlayFab {

using ErrorCallback = std::function<void(const PlayFabError& error)>;
template <typename Result>
using ResultCallback = std::function<void(const Result& result)>;

// The client API: the calls a player's device makes. Every answer arrives later on the main
// thread (see LocalTitle), through exactly one of the two callbacks; either may be empty.
class PlayFabClientAPI {
public:
    // Logs in with an identity of the game's choosing; with CreateAccount an unknown identity
    // gets a new account (NewlyCreated), without it the answer is AccountNotFound.
    static void LoginWithCustomID(ClientModels::LoginWithCustomIDRequest request,
                                  ResultCallback<ClientModels::LoginResult> onSuccess, ErrorCallback onError);
    static void LoginWithAndroidDeviceID(ClientModels::LoginWithAndroidDeviceIDRequest request,
                                         ResultCallback<ClientModels::LoginResult> onSuccess, ErrorCallback onError);
    // Whether a login succeeded since the start (or the last ForgetAllCredentials).
    static bool IsClientLoggedIn();
    static void ForgetAllCredentials();

    // Changes the logged-in player's user data.
    static void UpdateUserData(ClientModels::UpdateUserDataRequest request,
                               ResultCallback<ClientModels::UpdateUserDataResult> onSuccess, ErrorCallback onError);
};

}  // namespace PlayFab
