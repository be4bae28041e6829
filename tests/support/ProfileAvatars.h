#pragma once

#include <string>
#include <vector>

#include "backend/userdata/IUserDataService.h"

namespace TestSupport {

// The player's profile as the avatar push reaches it: every avatar text sent, in order; the rest
// of the user data is empty.
class ProfileAvatars final : public Halvoran::GameBackend::IUserDataService {
public:
    std::vector<std::string> sent;

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    const std::string& UserName() const override { return none_; }
    const std::string& UserAvatar() const override { return none_; }
    const std::string& UserCountry() const override { return none_; }
    int RetentionDay() const override { return 0; }
    void SetUserName(const std::string&, Halvoran::GameBackend::FailCallback) override {}
    void SetAvatar(const std::string& avatarId, Halvoran::GameBackend::FailCallback) override { sent.push_back(avatarId); }
    Halvoran::GameBackend::UserData GetUserData() const override { return {}; }
    std::string GetRandomGuestName() const override { return {}; }

private:
    std::string none_;
};

}  // namespace TestSupport
