/*
 * Checks relative paths and derives harmless file names from URLs by plain text work, without
 * touching the file system. FileNameFromUrl cuts out the last path segment, decodes it and passes
 * it to SanitizeFileName, which has the last word on each character. IsConfinedRelativePath stands
 * apart: it only accepts or refuses a path and never rewrites it.
 */
#include "framework/web/SafePaths.h"

#include <algorithm>
#include <cctype>

namespace Halvoran::Web {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text; an incomplete or non-hex escape is copied as it
        // stands, so "%4" and "%zz" stay unchanged while "%41" becomes "A".
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

}  // namespace

bool SafePaths::IsConfinedRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Using <= lets the empty segment after a trailing "/" be visited as well. Empty segments are
    // accepted, so "a//b/" passes while "a/../b" does not.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string SafePaths::SanitizeFileName(std::string_view name) {
    std::string sanitized;
    sanitized.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = std::isalnum(byte) || c == '-' || c == '_' || c == '.';
        // Tests the output rather than the position, so the whole run of leading dots goes: "..a
        // b.png" becomes "a_b.png", and ".." ends up empty.
        if (sanitized.empty() && c == '.') continue;
        sanitized += kept ? c : '_';
    }
    return sanitized.empty() ? std::string("download") : sanitized;
}

std::string SafePaths::FileNameFromUrl(std::string_view url) {
    std::string_view path = url;
    // Query and fragment go first, so a "/" or "://" inside them cannot be mistaken for part of
    // the path.
    if (const auto end = path.find_first_of("?#"); end != std::string_view::npos) path = path.substr(0, end);
    if (const auto scheme = path.find("://"); scheme != std::string_view::npos) {
        path.remove_prefix(scheme + 3);
        const auto slash = path.find('/');
        // Without a "/" after the host there is no path, and the host must not become the file
        // name; the result is then "download".
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    }
    const auto lastSlash = path.find_last_of('/');
    if (lastSlash != std::string_view::npos) path.remove_prefix(lastSlash + 1);
    // Decoding comes after the split and before sanitizing: "a%2Fb" stays one segment and its
    // decoded "/" becomes "_".
    return SanitizeFileName(PercentDecode(path));
}

}  // namespace Halvoran::Web
