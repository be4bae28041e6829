/*
 * Moves a node off the retired attribution endpoint. The match is exact, so any other address
 * stays as it is, and a second call returns false.
 */
#include "framework/metadata/configuration/ApplicationMetadataConfigNode.h"

namespace Halvoran::Metadata::Configuration {

bool ApplicationMetadataConfigNode::UpgradeVersion() {
    if (advertisingAttributionReportEndpoint != RetiredAdvertisingAttributionReportEndpoint) return false;
    advertisingAttributionReportEndpoint = DefaultAdvertisingAttributionReportEndpoint;
    return true;
}

}  // namespace Halvoran::Metadata::Configuration
