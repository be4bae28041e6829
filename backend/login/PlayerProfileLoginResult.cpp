/*
 * Wraps a PlayFab login result or a bare player profile behind the backend-neutral interface,
 * handing both out through std::any.
 */
#include "backend/login/PlayerProfileLoginResult.h"

namespace Halvoran::PlayFab {

PlayerProfileLoginResult::PlayerProfileLoginResult(PlayFabLoginResultPtr loginResult)
    : playFabLoginResult_(std::move(loginResult)) {
    // A login without combined information is accepted; the profile then stays unset.
    if (playFabLoginResult_ && playFabLoginResult_->InfoResultPayload &&
        playFabLoginResult_->InfoResultPayload->PlayerProfile) {
        playerProfile_ = *playFabLoginResult_->InfoResultPayload->PlayerProfile;
        displayName_ = playerProfile_->DisplayName;
    }
}

PlayerProfileLoginResult::PlayerProfileLoginResult(::PlayFab::ClientModels::PlayerProfileModel profile)
    : playerProfile_(std::move(profile)) {}

std::any PlayerProfileLoginResult::GameBackendPlayerProfile() const {
    return playerProfile_ ? std::any(*playerProfile_) : std::any();
}

std::any PlayerProfileLoginResult::GameBackendLoginResult() const {
    // The any holds the shared pointer itself, so a cast must name that pointer type.
    return playFabLoginResult_ ? std::any(playFabLoginResult_) : std::any();
}

}  // namespace Halvoran::PlayFab
