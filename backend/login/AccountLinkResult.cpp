#include "backend/login/AccountLinkResult.h"

namespace Halvoran::PlayFab {

void AccountLinkResult::SetPlayFabLinkError(::PlayFab::PlayFabError error) {
    errorMessage_ = error.ErrorMessage;
    playFabLinkError_ = std::move(error);
}

std::any AccountLinkResult::GameBackendAuthenticationError() const {
    return playFabLinkError_ ? std::any(*playFabLinkError_) : std::any();
}

std::shared_ptr<AccountLinkResult> AccountLinkResult::Failed(std::string errorMessage) {
    auto result = std::make_shared<AccountLinkResult>();
    result->SetErrorMessage(std::move(errorMessage));
    return result;
}

}  // namespace Halvoran::PlayFab
