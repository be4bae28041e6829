#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/HttpTransfer.h"

namespace Halvoran::Web {

// The texts the framework's HTTP layer makes of an exchange.
class HttpText {
public:
    // Empty for a finished exchange with a success status; otherwise the failure as the HTTP
    // client words it ("The remote server returned an error: (404) Not Found.", "The operation
    // has timed out.", the stack's own message for transport errors).
    static std::string FailureMessage(const ::Engine::HttpOutcome& outcome);
    // The body as UTF-8 text: taken as UTF-8 unless the content type names ISO-8859-1 (or
    // US-ASCII), which is converted.
    static std::string DecodeBody(std::string body, const std::optional<std::string>& contentType);
};

}  // namespace Halvoran::Web
