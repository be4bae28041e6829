#pragma once

#include <string>
#include <string_view>

namespace Halvoran::Assets {

class AssetsUtility {
public:
    // The base without trailing "/", then "/", then the relative path without leading "/". An
    // empty base is an ArgumentException "Server url cannot be empty.".
    static std::string CombineUri(std::string_view baseUri, std::string_view relativeUri);
};

}  // namespace Halvoran::Assets
