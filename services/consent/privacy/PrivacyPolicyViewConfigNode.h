/*
 * Holds the settings of the privacy popup, with built-in defaults that serve when no stored node
 * is found. PrivacyPolicyView reads the node on each accepted Show and takes either the whole key
 * set or the whole text set, never a mix. The field list at the end names the members for the
 * reflection framework.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/metadata/configuration/ApplicationMetadataConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Consent {

// Node "core.default_pp_screen": the privacy popup's texts, as localization keys or fixed texts.
// The addresses and the company index are kept for the configuration tooling; the popup takes
// its links from the application metadata.
class PrivacyPolicyViewConfigNode : public Config::ConfigNode {
public:
    // PrivacyPolicyView looks the node up by this name; if it changes, a node stored under the old
    // name is no longer found and the defaults apply.
    static constexpr const char* ConfigKey = "core.default_pp_screen";
    static constexpr const char* DefaultAssetName = "Privacy Policy View Config Node";

    PrivacyPolicyViewConfigNode() : ConfigNode(DefaultAssetName) {}
    std::string Key() const override { return ConfigKey; }

    // Passed to the Java popup class just before the popup is shown.
    bool pauseEngineWhenDisplayingPopup = true;
    // True picks the keys, false the texts. True without a localization service logs an error and
    // falls back to the texts.
    bool useLocalizationModule = true;
    std::string popupTitleKey = "pp_popup_title";
    std::string popupContentKey = "pp_popup_contents_both";
    std::string privacyPolicyButtonLabelKey = "pp_privacy_policy_button_label";
    std::string termsOfServiceButtonLabelKey = "pp_tos_button_label";
    std::string acknowledgeButtonLabelKey = "pp_ack_button_label";
    std::string cancelMessageKey = "pp_cancel_label";
    // Each text is the counterpart of the key with the same stem: popupTitleText stands in for
    // popupTitleKey.
    std::string popupTitleText = "Important Notice";
    std::string popupContentText = "I confirm I have read and accept the Privacy Policy and Terms of Service.";
    std::string privacyPolicyButtonLabelText = "Privacy Policy";
    std::string termsOfServiceButtonLabelText = "Terms of Service";
    std::string acknowledgeButtonLabelText = "Accept & Continue";
    std::string cancelMessageText = "You need to accept the privacy policy first.";
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;
    std::vector<Metadata::Configuration::LocalizedPrivacyPolicyUrls> localizedUrls;
    std::int32_t companyIndex = 0;

    // Names each data member above; a new setting needs its own entry here to be part of the list.
    HALVORAN_FIELDS(PrivacyPolicyViewConfigNode) {
        HALVORAN_FIELD(pauseEngineWhenDisplayingPopup);
        HALVORAN_FIELD(useLocalizationModule);
        HALVORAN_FIELD(popupTitleKey);
        HALVORAN_FIELD(popupContentKey);
        HALVORAN_FIELD(privacyPolicyButtonLabelKey);
        HALVORAN_FIELD(termsOfServiceButtonLabelKey);
        HALVORAN_FIELD(acknowledgeButtonLabelKey);
        HALVORAN_FIELD(cancelMessageKey);
        HALVORAN_FIELD(popupTitleText);
        HALVORAN_FIELD(popupContentText);
        HALVORAN_FIELD(privacyPolicyButtonLabelText);
        HALVORAN_FIELD(termsOfServiceButtonLabelText);
        HALVORAN_FIELD(acknowledgeButtonLabelText);
        HALVORAN_FIELD(cancelMessageText);
        HALVORAN_FIELD(termsOfServiceUrl);
        HALVORAN_FIELD(privacyPolicyUrl);
        HALVORAN_FIELD(localizedUrls);
        HALVORAN_FIELD(companyIndex);
    }
};

}  // namespace Halvoran::Consent
