/*
 * Wraps PlayFab's login records in std::any for callers that do not know the backend, and unwraps
 * them again.
 */
#include "backend/login/LoginResult.h"

namespace Halvoran::PlayFab {

void LoginResult::SetPlayFabLoginError(::PlayFab::PlayFabError error) {
    errorMessage_ = error.ErrorMessage;
    playFabLoginError_ = std::move(error);
}

std::any LoginResult::GameBackendLoginResult() const {
    // A null pointer stored in an any would still count as a value, so a missing result gives an
    // empty any.
    return playFabLoginResult_ ? std::any(playFabLoginResult_) : std::any();
}

std::any LoginResult::GameBackendLoginError() const {
    return playFabLoginError_ ? std::any(*playFabLoginError_) : std::any();
}

LoginResult::PlayFabLoginResultPtr PlayFabLoginResultOf(const GameBackend::ILoginResult* loginResult) {
    if (!loginResult) return nullptr;
    const std::any record = loginResult->GameBackendLoginResult();
    // Matches the exact stored type, const pointee included; an empty any or another type gives
    // null, not a throw.
    const auto* result = std::any_cast<LoginResult::PlayFabLoginResultPtr>(&record);
    return result ? *result : nullptr;
}

}  // namespace Halvoran::PlayFab
