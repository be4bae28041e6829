#pragma once

#include "backend/login/IAccountLinkConflict.h"

namespace Halvoran::PlayFab {

class AccountLinkConflictResolutionStatus : public GameBackend::IAccountLinkConflictResolutionStatus {
public:
    AccountLinkConflictResolutionStatus(bool isSuccessful, bool isCoreRestartRequired)
        : isCoreRestartRequired_(isCoreRestartRequired), isSuccessful_(isSuccessful) {}

    bool IsCoreRestartRequired() const override { return isCoreRestartRequired_; }
    void SetIsCoreRestartRequired(bool value) { isCoreRestartRequired_ = value; }
    bool IsSuccessful() const override { return isSuccessful_; }
    void SetIsSuccessful(bool value) { isSuccessful_ = value; }

private:
    bool isCoreRestartRequired_ = false;
    bool isSuccessful_ = false;
};

}  // namespace Halvoran::PlayFab
