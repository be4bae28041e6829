#pragma once

#include <string>

namespace Halvoran::CrossPromo {

// One queued cross-promotion ad. The controllers fill it from a waterfall entry; the download
// manager writes the two local paths when the files have arrived. Shared between the queue and
// the download requests that wait for its files.
struct AdData {
    std::string internalIdentifier;
    std::string name;
    // Empty when the ad has no host page.
    std::string remoteHostAssetUrl;
    // The entry's "video" asset; empty when the ad has none.
    std::string remoteContentAssetUrl;
    std::string impressionUrl;
    std::string clickUrl;
    std::string localContentAssetUrl;
    std::string localHostAssetUrl;
    std::string creationId;
    std::string mediaType;
    std::string appStoreProductPageId;
    std::string alternativeClickUrl;

    bool HostAssetReady() const { return remoteHostAssetUrl.empty() || !localHostAssetUrl.empty(); }
    bool ContentAssetReady() const { return remoteContentAssetUrl.empty() || !localContentAssetUrl.empty(); }
    bool IsReady() const { return HostAssetReady() && ContentAssetReady(); }
};

}  // namespace Halvoran::CrossPromo
