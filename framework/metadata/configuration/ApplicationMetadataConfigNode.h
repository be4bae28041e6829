#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeContracts.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Metadata::Configuration {

// The privacy policy and terms of service addresses for one device language.
class LocalizedPrivacyPolicyUrls {
public:
    std::string isoLanguageCode;
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;

    HALVORAN_FIELDS(LocalizedPrivacyPolicyUrls) {
        HALVORAN_FIELD(isoLanguageCode);
        HALVORAN_FIELD(privacyPolicyUrl);
        HALVORAN_FIELD(termsOfServiceUrl);
    }
};

// Node "core_applicationMetadata": the legal addresses the consent and privacy screens show.
class ApplicationMetadataConfigNode : public Config::ConfigNode, public Config::IVersionedConfigNode {
public:
    static constexpr const char* ConfigKey = "core_applicationMetadata";
    static constexpr const char* DefaultAssetName = "Application Metadata Config Node";
    static constexpr const char* DefaultAdvertisingAttributionReportEndpoint =
        "https://attribution.halvoran.com/v2/report";
    // The address the endpoint had before it moved; nodes that still hold it are upgraded.
    static constexpr const char* RetiredAdvertisingAttributionReportEndpoint = "http://attribution.halvoran.com/report";

    ApplicationMetadataConfigNode() : ConfigNode(DefaultAssetName) {}
    std::string Key() const override { return ConfigKey; }

    // Replaces the retired attribution endpoint by the current one; true when it did.
    bool UpgradeVersion() override;

    std::int32_t companyIndex = 0;
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;
    std::vector<LocalizedPrivacyPolicyUrls> localizedUrls;
    std::string advertisingAttributionReportEndpoint = DefaultAdvertisingAttributionReportEndpoint;
    std::string appStoreId;

    HALVORAN_FIELDS(ApplicationMetadataConfigNode) {
        HALVORAN_FIELD(companyIndex);
        HALVORAN_FIELD(termsOfServiceUrl);
        HALVORAN_FIELD(privacyPolicyUrl);
        HALVORAN_FIELD(localizedUrls);
        HALVORAN_FIELD(advertisingAttributionReportEndpoint);
        HALVORAN_FIELD(appStoreId);
    }
};

}  // namespace Halvoran::Metadata::Configuration
