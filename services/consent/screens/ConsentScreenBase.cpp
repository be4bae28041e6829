/*
 * Runs a consent screen from request to result. Show loads the settings, has the subclass build
 * the request through PrepareRequest, hands it to the platform bridge and returns a task. The
 * bridge's answer completes an inner source, whose continuation frees the view and maps the
 * response to one state per asked type. The optional source marks the view as busy while an answer
 * is awaited.
 */
#include "services/consent/screens/ConsentScreenBase.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"

namespace Halvoran::Consent {

ConsentScreenBase::ConsentScreenBase(Environment environment) : environment_(std::move(environment)) {}

Task<ConsentViewResult> ConsentScreenBase::Show(const std::vector<ConsentState>& consentsStates) {
    Log::Info(Text::FormatWith("{0}::Show", ClassName()));
    if (taskCompletionSource_)
        return Task<ConsentViewResult>::FromResult(
            ConsentViewResult::FromError("Can't show multiple consent screens at once"));

    taskCompletionSource_.emplace();
    auto answered = taskCompletionSource_->GetTask();

    const auto config = environment_.config ? environment_.config() : nullptr;
    auto node = config ? config->GetDeserializedPropertyTree<ConsentScreenConfigNode>(ConsentScreenConfigNode::ConfigKey)
                       : nullptr;
    if (!node) node = std::make_shared<ConsentScreenConfigNode>();
    bool localized = node->useLocalizationModule;
    if (!environment_.localization || !environment_.localization()) {
        Log::Error("There is no Localization module in the project. Check your Consent Screen Config Node.");
        localized = false;
    }

    try {
        // The bridge is kept for later shows. If none could be made the member stays empty, and
        // the next Show tries again.
        if (!lazyNativeProxy_ && environment_.createBridge) lazyNativeProxy_ = environment_.createBridge();
        if (!lazyNativeProxy_) throw InvalidOperationException("There is no consent screen bridge for this platform.");
        const auto request = PrepareRequest(*node, consentsStates, localized);
        // The callback holds a copy of the source and not the view, so an answer can arrive after
        // the view has gone.
        lazyNativeProxy_->RequestDisplay(request, [source = *taskCompletionSource_](ConsentScreenAnswer answer) mutable {
            source.TrySetResult(std::move(answer));
        });
    } catch (const std::exception& error) {
        // No screen came up, so no answer will come: the view is free again and the ask fails.
        taskCompletionSource_.reset();
        Log::Error(Text::FormatWith("{0}::Show could not show the consent screen: {1}", ClassName(), error.what()));
        return Task<ConsentViewResult>::FromResult(
            ConsentViewResult::FromError(std::string("Can't show the consent screen: ") + error.what()));
    }

    TaskCompletionSource<ConsentViewResult> result;
    auto task = result.GetTask();
    // The weak pointer lets the view go while the screen is up, and the caller still gets a
    // result. The view must be owned by a shared_ptr, or lock() finds nothing and the busy mark
    // stays.
    answered.Then([view = weak_from_this(), consentsStates, result](const ConsentScreenAnswer& answer) mutable {
        // Cleared before the result is set, so the caller's continuation may call Show again.
        if (auto alive = view.lock()) alive->taskCompletionSource_.reset();
        if (!answer.response) {
            result.TrySetResult(ConsentViewResult::FromError(answer.error));
            return;
        }
        result.TrySetResult(ConsentViewResult(MapResponse(*answer.response, consentsStates)));
    });
    return task;
}

ConsentRequest ConsentScreenBase::PrepareRequest(const ConsentScreenConfigNode& config,
                                                 const std::vector<ConsentState>& consentsStates, bool localized) const {
    const auto localization = environment_.localization ? environment_.localization() : nullptr;
    const auto metadata = environment_.applicationMetadata ? environment_.applicationMetadata() : nullptr;
    const bool mobile = config.useMobileLayoutForWebPages;
    // The flag is checked against the service once more because Get dereferences the service
    // whenever localized is true, and PrepareRequest can be called directly. Texts refers to
    // config instead of copying it, so it must not outlive the node.
    const Texts texts{config, localized && localization != nullptr, localization,
                      metadata ? metadata->GetPrivacyPolicyUrl(mobile) : std::string(),
                      metadata ? metadata->GetTermsOfServiceUrl(mobile) : std::string()};
    return PrepareConsentRequest(texts, consentsStates);
}

std::vector<ConsentState> ConsentScreenBase::MapResponse(const ConsentResponse& response,
                                                         const std::vector<ConsentState>& consentsStates) {
    std::vector<ConsentState> states;
    states.reserve(consentsStates.size());
    for (const auto& state : consentsStates) {
        // A joint entry serves several states: PrivacyPolicy | Over16YearsOld granted gives
        // Granted for each of the two, while Analytics without a granted entry gives Denied. The
        // other way round, a state with two bits needs one entry holding both; two single entries
        // do not add up.
        const bool granted = std::any_of(response.Consents.begin(), response.Consents.end(), [&](const Consent& entry) {
            return entry.Granted && HasAll(entry.Type, state.consentType);
        });
        states.emplace_back(state.consentType, granted ? ConsentStatus::Granted : ConsentStatus::Denied);
    }
    return states;
}

std::string ConsentScreenBase::Texts::Get(const std::string& key, const std::string& text) const {
    return localized ? localization->GetString(key) : text;
}

Consent ConsentScreenBase::ProfilingConsent(const Texts& texts, const std::vector<ConsentState>& consentsStates) {
    Consent entry;
    entry.Type = ConsentType::Profiling;
    entry.Prompt = texts.Get(texts.config.profilingPromptKey, texts.config.profilingPrompt);
    entry.ConsentUrls.emplace_back(texts.privacyPolicyUrl);
    // Carries the present decision along, so the request tells the plug-in how things stand.
    entry.Granted = IsGranted(consentsStates, ConsentType::Profiling);
    return entry;
}

Consent ConsentScreenBase::AnalyticsConsent(const Texts& texts, const std::vector<ConsentState>& consentsStates) {
    Consent entry;
    entry.Type = ConsentType::Analytics;
    entry.Prompt = texts.Get(texts.config.analyticsPromptKey, texts.config.analyticsPrompt);
    entry.ConsentUrls.emplace_back(texts.privacyPolicyUrl);
    entry.Granted = IsGranted(consentsStates, ConsentType::Analytics);
    return entry;
}

// Exact match: a state typed PrivacyPolicy | Over16YearsOld is not found when asking for
// PrivacyPolicy alone.
bool ConsentScreenBase::Contains(const std::vector<ConsentState>& consentsStates, ConsentType type) {
    return std::any_of(consentsStates.begin(), consentsStates.end(),
                       [type](const ConsentState& state) { return state.consentType == type; });
}

bool ConsentScreenBase::IsGranted(const std::vector<ConsentState>& consentsStates, ConsentType types) {
    const auto first = std::find_if(consentsStates.begin(), consentsStates.end(), [types](const ConsentState& state) {
        // The test asks whether the state's type lies within the given types, so a single-bit
        // state matches a joint question. None is left out so that a state without a type does not
        // decide it.
        return state.consentType != ConsentType::None && HasAll(types, state.consentType);
    });
    return first != consentsStates.end() && first->consentStatus == ConsentStatus::Granted;
}

}  // namespace Halvoran::Consent
