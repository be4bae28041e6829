#pragma once

#include <any>
#include <string>

namespace Halvoran::GameBackend {

// The outcome of one login, in terms that do not depend on the backend. The backend's own
// records travel untyped; the backend's code knows what they hold.
class ILoginResult {
public:
    virtual ~ILoginResult() = default;

    virtual bool IsSuccessful() const = 0;
    virtual const std::string& ErrorMessage() const = 0;
    // The backend's login result of a successful login; empty otherwise.
    virtual std::any GameBackendLoginResult() const = 0;
    // The backend's error of a failed login; empty otherwise.
    virtual std::any GameBackendLoginError() const = 0;
};

}  // namespace Halvoran::GameBackend
