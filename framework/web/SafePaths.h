#pragma once

#include <string>
#include <string_view>

namespace Halvoran::Web {

// Paths and file names that come from configuration or from URLs, kept inside the storage root
// they are meant for.
class SafePaths {
public:
    // True for a relative path that stays below its root: not empty, no leading "/" or "\",
    // no drive or scheme ("C:", "file:"), no "." or ".." segment, no "\" and no NUL byte.
    static bool IsConfinedRelativePath(std::string_view path);
    // Letters, digits, "-", "_" and "." are kept, anything else becomes "_"; leading dots are
    // dropped, so the name can neither climb ("..") nor hide. An empty result is "download".
    static std::string SanitizeFileName(std::string_view name);
    // The last segment of the URL's path (without query and fragment), percent-decoded and
    // sanitized.
    static std::string FileNameFromUrl(std::string_view url);
};

}  // namespace Halvoran::Web
