/*
 * Brings stored settings up to date in place, by exact comparison for the class name and plain
 * text search for the address.
 */
#include "framework/datetime/ServerDateTimeConfigNode.h"

#include "framework/logging/Log.h"

namespace Halvoran::ServerTime {

void ServerDateTimeConfigNode::OnValidate() {
    if (requestProcessor == "Halvoran.ServerTime.CoreWebRequestTimeRequest")
        requestProcessor = "Halvoran.HttpClientTimeRequest";
    // Leaving when "https" occurs anywhere also keeps the loop below from turning it into
    // "httpss".
    if (requestURL.find("https") != std::string::npos) return;
    std::string replaced;
    // Each "http" is replaced, not just a leading one. An empty address stays empty, yet the
    // warning is still logged.
    for (std::size_t i = 0; i < requestURL.size();) {
        if (requestURL.compare(i, 4, "http") == 0) {
            replaced += "https";
            i += 4;
        } else {
            replaced += requestURL[i++];
        }
    }
    requestURL = std::move(replaced);
    Log::Warning("Service Date Time does not support http");
}

}  // namespace Halvoran::ServerTime
