#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "backend/login/ILoginResult.h"
#include "server/api/ClientModels.h"
#include "server/api/PlayFabError.h"

namespace Halvoran::PlayFab {

// The outcome of a PlayFab login. GameBackendLoginResult holds a
// std::shared_ptr<const ::PlayFab::ClientModels::LoginResult>, GameBackendLoginError a
// ::PlayFab::PlayFabError.
class LoginResult : public GameBackend::ILoginResult {
public:
    using PlayFabLoginResultPtr = std::shared_ptr<const ::PlayFab::ClientModels::LoginResult>;

    LoginResult() = default;

    bool IsSuccessful() const override { return isSuccessful_; }
    void SetIsSuccessful(bool value) { isSuccessful_ = value; }
    const std::string& ErrorMessage() const override { return errorMessage_; }
    void SetErrorMessage(std::string message) { errorMessage_ = std::move(message); }

    const PlayFabLoginResultPtr& PlayFabLoginResult() const { return playFabLoginResult_; }
    void SetPlayFabLoginResult(PlayFabLoginResultPtr result) { playFabLoginResult_ = std::move(result); }
    const std::optional<::PlayFab::PlayFabError>& PlayFabLoginError() const { return playFabLoginError_; }
    // Also takes the error's message as ErrorMessage.
    void SetPlayFabLoginError(::PlayFab::PlayFabError error);

    std::any GameBackendLoginResult() const override;
    std::any GameBackendLoginError() const override;

private:
    bool isSuccessful_ = false;
    std::string errorMessage_;
    PlayFabLoginResultPtr playFabLoginResult_;
    std::optional<::PlayFab::PlayFabError> playFabLoginError_;
};

// The PlayFab login result carried by a login result of any backend; null when there is none
// (no result, a failed login, or another backend's record).
LoginResult::PlayFabLoginResultPtr PlayFabLoginResultOf(const GameBackend::ILoginResult* loginResult);

}  // namespace Halvoran::PlayFab
