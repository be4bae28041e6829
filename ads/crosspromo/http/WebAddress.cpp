/*
 * Cuts addresses into parts by position, without decoding or validating them as a whole.
 * SchemeLength finds the scheme, FindAuthority builds on it to mark the host part, and Host and
 * WithPath work from those bounds; Query looks only for '?' and '#'. IsOpenable combines Scheme
 * and Host into the decision whether an address may be opened.
 */
#include "ads/crosspromo/http/WebAddress.h"

#include <cctype>

namespace Halvoran::CrossPromo {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast is needed because std::tolower is undefined for negative char values, which bytes
    // above 127 can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The length of the scheme with its ':'; 0 when there is none.
std::size_t SchemeLength(std::string_view address) {
    if (address.empty() || !std::isalpha(static_cast<unsigned char>(address[0]))) return 0;
    for (std::size_t i = 1; i < address.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        // The count includes the ':', so "https:" gives 6 and Scheme takes one character less.
        if (c == ':') return i + 1;
        // Any other character before the first ':' means there is no scheme: "a/b:c" gives 0.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

// Where the authority ("user@host:port") begins and ends; begin == npos without one.
struct Authority {
    std::size_t begin = std::string_view::npos;
    std::size_t end = std::string_view::npos;
};

Authority FindAuthority(std::string_view address) {
    const std::size_t scheme = SchemeLength(address);
    if (scheme == 0 || address.substr(scheme, 2) != "//") return {};
    const std::size_t begin = scheme + 2;
    std::size_t end = address.find_first_of("/?#", begin);
    if (end == std::string_view::npos) end = address.size();
    return {begin, end};
}

}  // namespace

std::string WebAddress::Scheme(std::string_view address) {
    const std::size_t length = SchemeLength(address);
    return length == 0 ? std::string() : Lower(address.substr(0, length - 1));
}

std::string WebAddress::Host(std::string_view address) {
    const Authority authority = FindAuthority(address);
    if (authority.begin == std::string_view::npos) return {};
    std::string_view host = address.substr(authority.begin, authority.end - authority.begin);
    // The last '@' counts, so "a@b@c" gives the host "c", not a name placed in the user part.
    if (const auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    // A bracketed host contains colons of its own, so it is cut at ']' before the port search:
    // "[a:b]:80" gives "[a:b]".
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        return Lower(close == std::string_view::npos ? host : host.substr(0, close + 1));
    }
    if (const auto colon = host.find(':'); colon != std::string_view::npos) host = host.substr(0, colon);
    return Lower(host);
}

std::string WebAddress::Query(std::string_view address) {
    const auto fragment = address.find('#');
    // The fragment is cut off first, since a '?' after '#' belongs to it: "x#b?c" has no query.
    const std::string_view before = address.substr(0, fragment);
    const auto question = before.find('?');
    return question == std::string_view::npos ? std::string() : std::string(before.substr(question));
}

std::string WebAddress::WithPath(std::string_view address, std::string_view path) {
    const Authority authority = FindAuthority(address);
    if (authority.begin == std::string_view::npos) return std::string(address);
    std::size_t rest = address.find_first_of("?#", authority.end);
    if (rest == std::string_view::npos) rest = address.size();
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return std::string(address.substr(0, authority.end)) + "/" + std::string(path) + std::string(address.substr(rest));
}

bool WebAddress::IsOpenable(std::string_view address) {
    const std::string scheme = Scheme(address);
    if (scheme == "market") return true;
    return (scheme == "http" || scheme == "https") && !Host(address).empty();
}

}  // namespace Halvoran::CrossPromo
