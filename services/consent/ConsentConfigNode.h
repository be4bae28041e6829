#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "services/consent/ConsentTypes.h"

namespace Halvoran::Consent {

// Which view asks for which types, and whether the service asks for them by itself at start.
struct ConsentTypeViewConfiguration {
    // May hold several types.
    ConsentType consentType = ConsentType::None;
    std::string consentViewTypeName;
    bool askForConsentAutomatically = false;

    HALVORAN_FIELDS(ConsentTypeViewConfiguration) {
        HALVORAN_FIELD(consentType);
        HALVORAN_FIELD(consentViewTypeName);
        HALVORAN_FIELD(askForConsentAutomatically);
    }
};

// Node "consent": the consent views by type, the management view and the status store.
class ConsentConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "consent";
    static constexpr const char* DefaultNodeFileName = "Consent Config Node";

    ConsentConfigNode() : ConfigNode(DefaultNodeFileName) {}
    std::string Key() const override { return ConfigKey; }

    // Absent and empty differ: without a list every type is asked for automatically (and no view
    // can ask, so the automatic ask reports that), an empty list asks for nothing.
    std::optional<std::vector<ConsentTypeViewConfiguration>> consentTypeViewConfigurations;
    std::string consentManagementViewTypeName;
    std::string consentStatusDataTypeName;

    HALVORAN_FIELDS(ConsentConfigNode) {
        HALVORAN_FIELD(consentTypeViewConfigurations);
        HALVORAN_FIELD(consentManagementViewTypeName);
        HALVORAN_FIELD(consentStatusDataTypeName);
    }
};

}  // namespace Halvoran::Consent
