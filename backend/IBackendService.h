#pragma once

#include <string>

#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The game's backend client as the screens see it: whether it is ready to serve, and who the
// player is. Reached with Core::GetService<IBackendService>().
class IBackendService : public virtual ICoreService {
public:
    // True once the login and the start-up cloud call have succeeded.
    virtual bool IsReady() const = 0;
    // The backend's player id of the login; empty before the login.
    virtual std::string PlayerId() const = 0;
};

}  // namespace Halvoran::GameBackend
