/*
 * Defines a configuration node that is pure data: public fields with usable defaults and a
 * reflected list of them. The screen texts come in two parallel sets, localization keys and fixed
 * texts, with useLocalizationModule stored beside them; the class itself makes no choice between
 * the sets. A default-constructed node is complete, its long HTML texts being taken from the two
 * static functions.
 */
#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Consent {

// Node "consentScreen": the texts of the native consent screens, as localization keys and as
// fixed texts for a build without localization, and how the screens behave.
class ConsentScreenConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "consentScreen";
    static constexpr const char* DefaultAssetName = "Consent Screen Config Node";

    // The first-run screen's text above the entries.
    static const std::string& DefaultRequestHtmlBody();
    // The settings screen's: the same without the greeting.
    static const std::string& DefaultManagementHtmlBody();

    // The asset name goes to the base class while Key() returns ConfigKey, so the two strings are
    // not interchangeable.
    ConsentScreenConfigNode() : ConfigNode(DefaultAssetName) {}
    std::string Key() const override { return ConfigKey; }

    bool useLocalizationModule = true;
    std::string requestHtmlBodyKey = "consent_screen_request_html_body";
    std::string managementHtmlBodyKey = "consent_screen_management_html_body";
    std::string profilingPromptKey = "consent_screen_profiling_prompt";
    std::string analyticsPromptKey = "consent_screen_analytics_prompt";
    std::string over16YoTosPpPromptKey = "consent_screen_16yo_tos_pp_prompt";
    std::string modifyMyDataPromptKey = "consent_screen_modify_data_prompt";
    std::string removeMyDataPromptKey = "consent_screen_remove_data_prompt";
    // The short key names pair with spelled-out text fields: tosButtonLabelKey with
    // termsOfServiceButtonLabel, and ppButtonLabelKey with privacyPolicyButtonLabel.
    std::string tosButtonLabelKey = "consent_screen_tos_button_label";
    std::string ppButtonLabelKey = "consent_screen_pp_button_label";
    std::string playButtonLabelKey = "consent_screen_play_button_label";
    std::string saveButtonLabelKey = "consent_screen_save_button_label";
    // Font, size and padding sit in the body tag of the text itself, so a configured replacement
    // has to bring its own styling along with its wording.
    std::string requestHtmlBody = DefaultRequestHtmlBody();
    std::string managementHtmlBody = DefaultManagementHtmlBody();
    std::string profilingPrompt = "Personalized ads and content";
    std::string analyticsPrompt = "Content performance and game/app improvement analytics";
    // The apostrophe is a typographic, non-ASCII character, so the source has to be read and saved
    // as UTF-8 or this default shows wrong characters.
    std::string over16YoTosPpPrompt = "I hereby confirm that I am over 16 years old and have read and agreed to Tarvosk’s terms of service and privacy policy";
    std::string modifyMyDataPrompt = "Access or modify my data";
    std::string removeMyDataPrompt = "Remove all my data";
    std::string termsOfServiceButtonLabel = "Terms of Service";
    std::string privacyPolicyButtonLabel = "Privacy Policy";
    std::string playButtonLabel = "Play";
    std::string saveButtonLabel = "Save";
    bool useMobileLayoutForWebPages = true;
    bool pauseEngineWhenDisplayingConsentScreen = true;

    // Kept in step with the members by hand: a field added above but not listed here still
    // compiles and keeps its default, yet is absent from the reflected list.
    HALVORAN_FIELDS(ConsentScreenConfigNode) {
        HALVORAN_FIELD(useLocalizationModule);
        HALVORAN_FIELD(requestHtmlBodyKey);
        HALVORAN_FIELD(managementHtmlBodyKey);
        HALVORAN_FIELD(profilingPromptKey);
        HALVORAN_FIELD(analyticsPromptKey);
        HALVORAN_FIELD(over16YoTosPpPromptKey);
        HALVORAN_FIELD(modifyMyDataPromptKey);
        HALVORAN_FIELD(removeMyDataPromptKey);
        HALVORAN_FIELD(tosButtonLabelKey);
        HALVORAN_FIELD(ppButtonLabelKey);
        HALVORAN_FIELD(playButtonLabelKey);
        HALVORAN_FIELD(saveButtonLabelKey);
        HALVORAN_FIELD(requestHtmlBody);
        HALVORAN_FIELD(managementHtmlBody);
        HALVORAN_FIELD(profilingPrompt);
        HALVORAN_FIELD(analyticsPrompt);
        HALVORAN_FIELD(over16YoTosPpPrompt);
        HALVORAN_FIELD(modifyMyDataPrompt);
        HALVORAN_FIELD(removeMyDataPrompt);
        HALVORAN_FIELD(termsOfServiceButtonLabel);
        HALVORAN_FIELD(privacyPolicyButtonLabel);
        HALVORAN_FIELD(playButtonLabel);
        HALVORAN_FIELD(saveButtonLabel);
        HALVORAN_FIELD(useMobileLayoutForWebPages);
        HALVORAN_FIELD(pauseEngineWhenDisplayingConsentScreen);
    }
};

}  // namespace Halvoran::Consent
