#include "framework/assets/AssetsUtility.h"

#include "base/ExceptionTypes.h"

namespace Halvoran::Assets {

std::string AssetsUtility::CombineUri(std::string_view baseUri, std::string_view relativeUri) {
    if (baseUri.empty()) throw ArgumentException("Server url cannot be empty.");
    while (!baseUri.empty() && baseUri.back() == '/') baseUri.remove_suffix(1);
    while (!relativeUri.empty() && relativeUri.front() == '/') relativeUri.remove_prefix(1);
    return std::string(baseUri) + "/" + std::string(relativeUri);
}

}  // namespace Halvoran::Assets
