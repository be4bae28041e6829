#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "backend/login/IAccountLinkConflict.h"
#include "server/api/ClientModels.h"

namespace Halvoran::PlayFab {

// One account's profile for the player's choice between two accounts. GameBackendPlayerProfile
// holds a ::PlayFab::ClientModels::PlayerProfileModel, GameBackendLoginResult a
// std::shared_ptr<const ::PlayFab::ClientModels::LoginResult>.
class PlayerProfileLoginResult : public GameBackend::IPlayerProfileLoginResult {
public:
    using PlayFabLoginResultPtr = std::shared_ptr<const ::PlayFab::ClientModels::LoginResult>;

    // From a login: the profile of its combined information, when it has one.
    explicit PlayerProfileLoginResult(PlayFabLoginResultPtr loginResult);
    // The profile alone, without a login.
    explicit PlayerProfileLoginResult(::PlayFab::ClientModels::PlayerProfileModel profile);

    const std::string& DisplayName() const override { return displayName_; }
    std::any GameBackendPlayerProfile() const override;
    std::any GameBackendLoginResult() const override;

    const std::optional<::PlayFab::ClientModels::PlayerProfileModel>& PlayerProfile() const { return playerProfile_; }
    const PlayFabLoginResultPtr& PlayFabLoginResult() const { return playFabLoginResult_; }

private:
    std::optional<::PlayFab::ClientModels::PlayerProfileModel> playerProfile_;
    PlayFabLoginResultPtr playFabLoginResult_;
    std::string displayName_;
};

}  // namespace Halvoran::PlayFab
