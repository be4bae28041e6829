#pragma once

#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "framework/web/IWebRequestPayload.h"

namespace Halvoran::Web {

// Parameters sent in the query of a GET: "?a=1&b=x%20y".
class UrlEncodedPayload : public IWebRequestPayload {
public:
    using Parameters = OrderedMap<std::string, std::string>;

    UrlEncodedPayload() = default;
    explicit UrlEncodedPayload(const Parameters& parameters) : payload_(CreateFromDictionary(parameters)) {}

    // "?" + name + "=" + value, further pairs joined by "&", in the map's order. Values are
    // percent-encoded as URI data (the RFC 3986 unreserved characters stay); names are written
    // as they are. No parameters give the empty text.
    static std::string CreateFromDictionary(const Parameters& parameters);
    static std::string EscapeDataString(std::string_view value);

    std::string Payload() const override { return payload_; }
    std::string ContentType() const override { return "application/x-www-form-urlencoded"; }
    std::string DefaultMethod() const override { return "GET"; }
    bool AttachToUri() const override { return true; }
    std::optional<std::vector<std::uint8_t>> BinaryData() const override { return std::nullopt; }

private:
    std::string payload_;
};

}  // namespace Halvoran::Web
