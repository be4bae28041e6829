/*
 * Builds the first-run request: profiling and analytics entries, then one required entry for the
 * terms, the privacy policy and the age statement. An entry is added only when its type is among
 * the given states; ConsentScreenBase sends the request and maps the answer.
 */
#include "services/consent/screens/ConsentScreen.h"

namespace Halvoran::Consent {

ConsentRequest ConsentScreen::PrepareConsentRequest(const Texts& texts,
                                                    const std::vector<ConsentState>& consentsStates) const {
    const auto& config = texts.config;
    ConsentRequest request;
    request.Body = texts.Get(config.requestHtmlBodyKey, config.requestHtmlBody);
    request.ConfirmButtonTitle = texts.Get(config.playButtonLabelKey, config.playButtonLabel);
    request.PauseEngine = config.pauseEngineWhenDisplayingConsentScreen;

    if (Contains(consentsStates, ConsentType::Profiling)) request.Consents.push_back(ProfilingConsent(texts, consentsStates));
    if (Contains(consentsStates, ConsentType::Analytics)) request.Consents.push_back(AnalyticsConsent(texts, consentsStates));
    // PrivacyPolicy and Over16YearsOld share an entry, so one answer decides both, even if only
    // one of them was asked.
    if (Contains(consentsStates, ConsentType::PrivacyPolicy) || Contains(consentsStates, ConsentType::Over16YearsOld)) {
        const auto privacy = ConsentType::PrivacyPolicy | ConsentType::Over16YearsOld;
        Consent entry;
        entry.Type = privacy;
        entry.Required = true;
        entry.Prompt = texts.Get(config.over16YoTosPpPromptKey, config.over16YoTosPpPrompt);
        entry.ConsentUrls.emplace_back(texts.Get(config.tosButtonLabelKey, config.termsOfServiceButtonLabel),
                                       texts.termsOfServiceUrl);
        entry.ConsentUrls.emplace_back(texts.Get(config.ppButtonLabelKey, config.privacyPolicyButtonLabel),
                                       texts.privacyPolicyUrl);
        // The first matching state decides: PrivacyPolicy Granted followed by Over16YearsOld
        // Denied gives true.
        entry.Granted = IsGranted(consentsStates, privacy);
        request.Consents.push_back(std::move(entry));
    }
    return request;
}

}  // namespace Halvoran::Consent
