#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "backend/login/IAccountLinkResult.h"
#include "server/api/PlayFabError.h"

namespace Halvoran::PlayFab {

// The outcome of a PlayFab link or unlink. GameBackendAuthenticationError holds a
// ::PlayFab::PlayFabError.
class AccountLinkResult : public GameBackend::IAccountLinkResult {
public:
    AccountLinkResult() = default;

    bool IsSuccessful() const override { return isSuccessful_; }
    void SetIsSuccessful(bool value) { isSuccessful_ = value; }
    const std::string& ErrorMessage() const override { return errorMessage_; }
    void SetErrorMessage(std::string message) { errorMessage_ = std::move(message); }

    const std::optional<::PlayFab::PlayFabError>& PlayFabLinkError() const { return playFabLinkError_; }
    // Also takes the error's message as ErrorMessage.
    void SetPlayFabLinkError(::PlayFab::PlayFabError error);

    std::any GameBackendAuthenticationError() const override;

    // A failed result that carries only the text.
    static std::shared_ptr<AccountLinkResult> Failed(std::string errorMessage);

private:
    bool isSuccessful_ = false;
    std::string errorMessage_;
    std::optional<::PlayFab::PlayFabError> playFabLinkError_;
};

}  // namespace Halvoran::PlayFab
