#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Halvoran::Web {

// The body or query of a web request.
class IWebRequestPayload {
public:
    virtual ~IWebRequestPayload() = default;

    // The encoded parameters.
    virtual std::string Payload() const = 0;
    virtual std::string ContentType() const = 0;
    // The HTTP method used when the request does not set one.
    virtual std::string DefaultMethod() const = 0;
    // The payload is appended to the URL instead of being sent as the body.
    virtual bool AttachToUri() const = 0;
    // The body to send; none sends no body.
    virtual std::optional<std::vector<std::uint8_t>> BinaryData() const = 0;
};

}  // namespace Halvoran::Web
