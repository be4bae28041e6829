#pragma once

#include <any>
#include <string>

namespace Halvoran::GameBackend {

// The outcome of a link or an unlink, in terms that do not depend on the backend.
class IAccountLinkResult {
public:
    virtual ~IAccountLinkResult() = default;

    virtual bool IsSuccessful() const = 0;
    virtual const std::string& ErrorMessage() const = 0;
    // The backend's error of a failed request; empty otherwise.
    virtual std::any GameBackendAuthenticationError() const = 0;
};

}  // namespace Halvoran::GameBackend
