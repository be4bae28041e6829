#pragma once

#include <string>
#include <string_view>

namespace Halvoran::CrossPromo {

// The parts of an absolute address ("scheme://user@host:port/path?query#fragment") that the
// cross-promotion code reads. Addresses come from the remote service, so nothing here trusts
// them: a text without a scheme gives empty parts.
class WebAddress {
public:
    // Lowercase; empty when the text does not begin with a scheme and ':'.
    static std::string Scheme(std::string_view address);
    // Lowercase, without user information and port; empty without "//".
    static std::string Host(std::string_view address);
    // From its '?' up to the fragment; empty when there is none.
    static std::string Query(std::string_view address);
    // The address with its path replaced by "/" + path, query and fragment kept; the address as
    // it is when it has no host part.
    static std::string WithPath(std::string_view address, std::string_view path);

    // The schemes the game hands to the device: web pages (with a host) and the store app. Anything else
    // ("javascript:", "file:", "intent:", a custom app scheme) could run or reach what the ad
    // has no business with.
    static bool IsOpenable(std::string_view address);
};

}  // namespace Halvoran::CrossPromo
