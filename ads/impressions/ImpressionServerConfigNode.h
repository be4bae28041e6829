#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Tarvosk::Quillora {

// Node "qlsdkImpressions": where the SDK's impression records go, and the address the ad
// analytics asks to tell whether the device is online.
class ImpressionServerConfigNode : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "qlsdkImpressions";
    static constexpr const char* DefaultNodeFileName = "QLSDK Impressions Config Node";

    ImpressionServerConfigNode() : ConfigNode(DefaultNodeFileName) {}
    std::string Key() const override { return ConfigKey; }

    // The impression server; the uploads go to baseUrl + "/send-data/[ironsource/]v1".
    std::string baseUrl;
    // The connectivity probe of the ad analytics (an HTTP GET).
    std::string probeUrl;
    // An upload that has no answer after this long counts as failed and is tried again, so a
    // server that accepts the connection and never answers does not hold the queue for good.
    float uploadTimeoutSeconds = 30.0f;

    HALVORAN_FIELDS(ImpressionServerConfigNode) {
        HALVORAN_FIELD(baseUrl);
        HALVORAN_FIELD(probeUrl);
        HALVORAN_FIELD(uploadTimeoutSeconds);
    }
};

}  // namespace Tarvosk::Quillora
