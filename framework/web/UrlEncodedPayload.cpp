/*
 * Builds the query text of a GET once, at construction, from ordered name and value pairs,
 * percent-encoding the values byte by byte.
 */
#include "framework/web/UrlEncodedPayload.h"

namespace Halvoran::Web {

std::string UrlEncodedPayload::EscapeDataString(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        // A plain char may be signed; without the cast, bytes from 0x80 up could give a negative
        // index into hex. Byte 0xC3 is written as "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

std::string UrlEncodedPayload::CreateFromDictionary(const Parameters& parameters) {
    std::string payload;
    for (const auto& [name, value] : parameters) {
        // The text is empty only before the first pair, since each pair adds at least "?=" or
        // "&=".
        payload += payload.empty() ? '?' : '&';
        payload += name;
        payload += '=';
        payload += EscapeDataString(value);
    }
    return payload;
}

}  // namespace Halvoran::Web
