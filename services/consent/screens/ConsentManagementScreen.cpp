/*
 * Builds the request for changing consents later on: profiling and analytics prompts if asked for,
 * hidden entries for decisions not offered here, then two link entries. ConsentScreenBase calls it
 * through PrepareRequest and matches the answer to the asked states by entry type.
 */
#include "services/consent/screens/ConsentManagementScreen.h"

namespace Halvoran::Consent {

ConsentRequest ConsentManagementScreen::PrepareConsentRequest(const Texts& texts,
                                                              const std::vector<ConsentState>& consentsStates) const {
    const auto& config = texts.config;
    ConsentRequest request;
    request.Body = texts.Get(config.managementHtmlBodyKey, config.managementHtmlBody);
    request.ConfirmButtonTitle = texts.Get(config.saveButtonLabelKey, config.saveButtonLabel);
    request.PauseEngine = config.pauseEngineWhenDisplayingConsentScreen;

    if (Contains(consentsStates, ConsentType::Profiling)) request.Consents.push_back(ProfilingConsent(texts, consentsStates));
    if (Contains(consentsStates, ConsentType::Analytics)) request.Consents.push_back(AnalyticsConsent(texts, consentsStates));
    // Either type alone brings in one entry that covers both. Granted is fixed to true, so if the
    // plug-in returns the entry unchanged, MapResponse grants whichever of the two was asked.
    if (Contains(consentsStates, ConsentType::PrivacyPolicy) || Contains(consentsStates, ConsentType::Over16YearsOld)) {
        Consent entry;
        entry.Type = ConsentType::PrivacyPolicy | ConsentType::Over16YearsOld;
        entry.Required = true;
        entry.Hidden = true;
        entry.Granted = true;
        request.Consents.push_back(std::move(entry));
    }
    if (Contains(consentsStates, ConsentType::AdvertisingIdentifier)) {
        Consent entry;
        entry.Type = ConsentType::AdvertisingIdentifier;
        entry.Hidden = true;
        entry.Granted = IsGranted(consentsStates, ConsentType::AdvertisingIdentifier);
        request.Consents.push_back(std::move(entry));
    }
    // These two are added whatever was asked and carry only a prompt and a link. The address
    // comparison picks the matching key, so the pointers must point into this same config.
    for (const auto* prompt : {&config.modifyMyDataPrompt, &config.removeMyDataPrompt}) {
        const auto& key = prompt == &config.modifyMyDataPrompt ? config.modifyMyDataPromptKey : config.removeMyDataPromptKey;
        Consent entry;
        entry.Prompt = texts.Get(key, *prompt);
        entry.ConsentUrls.emplace_back(texts.privacyPolicyUrl);
        request.Consents.push_back(std::move(entry));
    }
    return request;
}

}  // namespace Halvoran::Consent
